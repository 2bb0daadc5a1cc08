// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A gamepad's controls as a player's keys: the D-pad and the left stick are
// the four direction keys, the south face button and the right shoulder the
// fire key. The stick counts once it is pushed past 30 % of its travel; its
// direction then falls into one of eight 45° sectors, and the four diagonal
// ones hold two direction keys at once, as two held keys would.
#pragma once

#include <vector>

#include "core/Players.h"

namespace kelda::qt {

// What a pad's controls are doing, as SDL's game controller API reports them
// (a stick's axes from −32768 to 32767, down and right positive).
struct PadState {
    bool dpadLeft = false, dpadRight = false, dpadUp = false, dpadDown = false;
    int stickX = 0, stickY = 0;
    bool south = false, rightShoulder = false, start = false;
};

struct Directions {
    bool left = false, right = false, up = false, down = false;
    bool operator==(const Directions&) const = default;
};

inline constexpr double kStickDeadZone = 0.30;

Directions StickDirections(int x, int y);

// The player's key codes that `pad` holds down: fire first, then left, up,
// right and down.
std::vector<int> PadKeys(const PadState& pad, const Player& player);

}  // namespace kelda::qt
