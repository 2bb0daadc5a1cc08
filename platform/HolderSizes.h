// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sizes of the main window's playfield and of the hidden picture holders,
// as the windows were designed; the game takes every blit's size from them.
#pragma once

#include "platform/Platform.h"

namespace kelda {

constexpr int kPlayfieldWidth = 634;   // ScaleWidth: the client area under the menu bar
constexpr int kPlayfieldHeight = 460;  // ScaleHeight

constexpr int kBackgroundHolderWidth = 641;  // Form3.Picture1, the landscape's holder
constexpr int kBackgroundHolderHeight = 930;

// Picture15 and Picture16 hold the fuel barrel; every other sprite holder is
// a 55-pixel square.
constexpr bool IsFuelHolder(Holder h) { return h == Holder::Picture15 || h == Holder::Picture16; }

constexpr int HolderWidthOf(Holder h) {
    return h == Holder::Form3Picture1 ? kBackgroundHolderWidth : IsFuelHolder(h) ? 49 : 55;
}

constexpr int HolderHeightOf(Holder h) {
    return h == Holder::Form3Picture1 ? kBackgroundHolderHeight : IsFuelHolder(h) ? 52 : 55;
}

}  // namespace kelda
