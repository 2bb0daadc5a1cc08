// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Platform.h"

namespace kelda {

// Turns holders, raster operations and menu items into the text of their names. Sprite holders
// count from 1, so value 7 gives "Picture7"; the background holder follows as 21 and is tested
// first, or it would come out as "Picture21".
std::string HolderName(Holder h) {
    if (h == Holder::Form3Picture1) return "Form3.Picture1";
    return "Picture" + std::to_string(static_cast<int>(h));
}

// Returns a string literal, which the caller must not free.
const char* RasterOpName(RasterOp op) {
    switch (op) {
        case RasterOp::SRCCOPY: return "SRCCOPY";
        case RasterOp::SRCAND: return "SRCAND";
        case RasterOp::SRCPAINT: return "SRCPAINT";
    }
    // Reached only by a value outside the enumerators. With no default case above, compilers can
    // warn when a new enumerator has no name.
    return "?";
}

const char* MenuItemName(MenuItem m) {
    switch (m) {
        case MenuItem::mnuNewGame: return "mnuNewGame";
        case MenuItem::mnupause: return "mnupause";
        case MenuItem::mnuGS: return "mnuGS";
        case MenuItem::mnuHS: return "mnuHS";
        case MenuItem::mnuClear: return "mnuClear";
        case MenuItem::mnuExit: return "mnuExit";
        case MenuItem::mnuKB: return "mnuKB";
        case MenuItem::mnuAbt: return "mnuAbt";
    }
    return "?";
}

}  // namespace kelda
