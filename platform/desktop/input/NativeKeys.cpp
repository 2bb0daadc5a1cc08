// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/input/NativeKeys.h"

#include "core/KeyCodes.h"

namespace kelda::qt {

namespace {
// The letters of a US keyboard's three letter rows by key code (the
// kernel's input code plus 8, as X11 and Wayland number the keys).
constexpr char kRowQ[] = "QWERTYUIOP";  // codes 24 … 33
// Letters run from left to right without gaps, so a key's offset from its row's first code is its
// index in the string.
constexpr char kRowA[] = "ASDFGHJKL";   // codes 38 … 46
constexpr char kRowZ[] = "ZXCVBNM";     // codes 52 … 58

// Returns the capital letter's character code, or 0 when the place is in none of the three rows.
// The "- 1" leaves out the string's closing NUL: kRowQ has 10 letters, so codes 24 to 33 match and
// 34 does not.
int LetterAtPlace(quint32 code) {
    if (code >= 24 && code < 24 + sizeof kRowQ - 1) return kRowQ[code - 24];
    if (code >= 38 && code < 38 + sizeof kRowA - 1) return kRowA[code - 38];
    if (code >= 52 && code < 52 + sizeof kRowZ - 1) return kRowZ[code - 52];
    return 0;
}
}  // namespace

// Tries the place first, then the meaning. On AZERTY the key that types Z has code 25, so kRowQ[1]
// gives W; the key that types a comma has code 58 and gives M, though Qt reports no letter.
int VirtualKeyCode(int qtKey, quint32 nativeScanCode) {
    bool isLetter = qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z;
    if (nativeScanCode != 0) {
        if (int letter = LetterAtPlace(nativeScanCode)) return letter;
        // A letter typed from outside the three rows, such as M on AZERTY right of L (code 47),
        // must stop here. By meaning it would give M a second key besides the one at M's place.
        if (isLetter) return 0;
    }
    // Letters get this far only without a scan code. This and the two ranges below rely on both
    // Qt's keys and the virtual codes running in unbroken order.
    if (isLetter) return vbKeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vbKey0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vbKeyF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace: return vbKeyBack;
        // Qt reports Shift+Tab as Key_Backtab, so both must map to the one Tab code.
        case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
        // Key_Enter is the keypad's key, Key_Return the main one.
        case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
        case Qt::Key_Shift: return vbKeyShift;
        case Qt::Key_Control: return vbKeyControl;
        case Qt::Key_Alt: return vbKeyMenu;
        case Qt::Key_Pause: return vbKeyPause;
        case Qt::Key_CapsLock: return vbKeyCapital;
        case Qt::Key_Escape: return vbKeyEscape;
        case Qt::Key_Space: return vbKeySpace;
        case Qt::Key_PageUp: return vbKeyPageUp;
        case Qt::Key_PageDown: return vbKeyPageDown;
        case Qt::Key_End: return vbKeyEnd;
        case Qt::Key_Home: return vbKeyHome;
        case Qt::Key_Left: return vbKeyLeft;
        case Qt::Key_Up: return vbKeyUp;
        case Qt::Key_Right: return vbKeyRight;
        case Qt::Key_Down: return vbKeyDown;
        case Qt::Key_Insert: return vbKeyInsert;
        case Qt::Key_Delete: return vbKeyDelete;
        default: return 0;
    }
}

// The bits add up: Shift and Alt together give 1 | 4 = 5. Other modifiers, such as Meta or the
// keypad flag, leave no trace.
int ShiftState(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

// Esc is decided by the key, before the text is looked at, so it gives its code even when the
// event carries no text.
int KeyPressCode(int qtKey, const QString& text) {
    if (qtKey == Qt::Key_Escape) return vbKeyEscapeChar;
    // Turns away empty text as well as characters that take two UTF-16 units.
    if (text.size() != 1) return 0;
    char16_t c = text.at(0).unicode();
    // Characters of the ANSI range, and the control keys that type a code.
    if (c >= 32 && c <= 255 && c != 127) return c;
    // Other control characters give 0, such as the code 1 that Ctrl+A may type.
    if (c == u'\b' || c == u'\t' || c == u'\r' || c == vbKeyEscapeChar) return c;
    return 0;
}

}  // namespace kelda::qt
