// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Virtual key codes: those the game reacts to, and the others a window
// passes on to it.
#pragma once

namespace kelda {

enum KeyCode : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13,
    vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18, vbKeyPause = 19, vbKeyCapital = 20,
    vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyInsert = 45, vbKeyDelete = 46,
    vbKey0 = 48,  // … vbKey9 = 57
    vbKeyA = 65, vbKeyD = 68, vbKeyS = 83, vbKeyW = 87, vbKeyZ = 90,
    vbKeyF1 = 112, vbKeyF11 = 122,
};
constexpr int vbKeyEscapeChar = 27;

}  // namespace kelda
