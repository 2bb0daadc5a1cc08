// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/logic/PadMapping.h"

#include <cmath>
#include <numbers>

namespace kelda::qt {

Directions StickDirections(int x, int y) {
    const double fx = x / 32767.0, fy = y / 32767.0;
    // A stick at rest ends here, so atan2 is not asked for the angle of no direction.
    if (std::hypot(fx, fy) <= kStickDeadZone) return {};
    // Degrees counter-clockwise from the right, up positive.
    double angle = std::atan2(-fy, fx) * 180 / std::numbers::pi;
    if (angle < 0) angle += 360;
    // Adding half a sector centres each one on its direction: 350° becomes 372.5, which is 8.27
    // sectors, and the remainder by 8 turns 8 back into 0, right.
    const int sector = static_cast<int>(std::floor((angle + 22.5) / 45)) % 8;  // 0 right, 2 up, 4 left, 6 down
    Directions d;
    d.right = sector == 7 || sector == 0 || sector == 1;
    d.up = sector >= 1 && sector <= 3;
    d.left = sector >= 3 && sector <= 5;
    d.down = sector >= 5 && sector <= 7;
    return d;
}

std::vector<int> PadKeys(const PadState& pad, const Player& player) {
    const Directions stick = StickDirections(pad.stickX, pad.stickY);
    std::vector<int> keys;
    // Each key is listed once even when two controls hold it. Pad left with stick right lists both
    // opposite keys.
    if (pad.south || pad.rightShoulder) keys.push_back(player.fire.code);
    if (pad.dpadLeft || stick.left) keys.push_back(player.left.code);
    if (pad.dpadUp || stick.up) keys.push_back(player.up.code);
    if (pad.dpadRight || stick.right) keys.push_back(player.right.code);
    if (pad.dpadDown || stick.down) keys.push_back(player.down.code);
    return keys;
}

}  // namespace kelda::qt
