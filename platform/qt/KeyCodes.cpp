// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/KeyCodes.h"

namespace kelda::qt {

namespace {
// The letters of a US keyboard's three letter rows by key code (the
// kernel's input code plus 8, as X11 and Wayland number the keys).
constexpr char kRowQ[] = "QWERTYUIOP";  // codes 24 … 33
constexpr char kRowA[] = "ASDFGHJKL";   // codes 38 … 46
constexpr char kRowZ[] = "ZXCVBNM";     // codes 52 … 58

int LetterAtPlace(quint32 code) {
    if (code >= 24 && code < 24 + sizeof kRowQ - 1) return kRowQ[code - 24];
    if (code >= 38 && code < 38 + sizeof kRowA - 1) return kRowA[code - 38];
    if (code >= 52 && code < 52 + sizeof kRowZ - 1) return kRowZ[code - 52];
    return 0;
}
}  // namespace

int VirtualKeyCode(int qtKey, quint32 nativeScanCode) {
    bool isLetter = qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z;
    if (nativeScanCode != 0) {
        if (int letter = LetterAtPlace(nativeScanCode)) return letter;
        if (isLetter) return 0;
    }
    if (isLetter) return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Pause: return 19;
        case Qt::Key_CapsLock: return 20;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        default: return 0;
    }
}

int ShiftState(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

int KeyPressCode(int qtKey, const QString& text) {
    if (qtKey == Qt::Key_Escape) return 27;
    if (text.size() != 1) return 0;
    char16_t c = text.at(0).unicode();
    // Characters of the ANSI range, and the control keys that type a code.
    if (c >= 32 && c <= 255 && c != 127) return c;
    if (c == 8 || c == 9 || c == 13 || c == 27) return c;
    return 0;
}

}  // namespace kelda::qt
