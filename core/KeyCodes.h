// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Virtual key codes the game reacts to.
#pragma once

namespace kelda {

enum KeyCode : int {
    vbKeySpace = 32, vbKeyControl = 17,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyA = 65, vbKeyD = 68, vbKeyS = 83, vbKeyW = 87,
    vbKeyF11 = 122,
};
constexpr int vbKeyEscapeChar = 27;

}  // namespace kelda
