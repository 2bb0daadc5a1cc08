// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt keys as the game's virtual key codes and key-press character codes.
#pragma once

#include <Qt>
#include <QString>

namespace kelda::qt {

// The virtual key code of a Qt key, 0 for a key without one. Letters give
// vbKeyA … vbKeyZ whatever Shift or Caps Lock say; either Ctrl key gives
// vbKeyControl.
//
// Letters go by the key's place, not by what the layout prints on it: with
// the key's native scan code (X11's and Wayland's key codes, 0 when unknown)
// a key where a US keyboard has W gives W's code on AZERTY, QWERTZ or Dvorak
// too, and a letter elsewhere gives none. Other keys go by their meaning.
int VirtualKeyCode(int qtKey, quint32 nativeScanCode = 0);

// The shift state that comes with a key event: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(Qt::KeyboardModifiers modifiers);

// The character code of a key-press (27 for Esc), 0 when the key types none.
int KeyPressCode(int qtKey, const QString& text);

}  // namespace kelda::qt
