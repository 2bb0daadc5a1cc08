// Qt keys as the game's virtual key codes and key-press character codes.
#pragma once

#include <Qt>
#include <QString>

namespace kelda::qt {

// The virtual key code of a Qt key, 0 for a key without one. Letters give
// 65 … 90 whatever Shift or Caps Lock say; either Ctrl key gives 17.
int VirtualKeyCode(int qtKey);

// The shift state that comes with a key event: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(Qt::KeyboardModifiers modifiers);

// The character code of a key-press (27 for Esc), 0 when the key types none.
int KeyPressCode(int qtKey, const QString& text);

}  // namespace kelda::qt
