// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How large the window may be made on the screen it is on.
#pragma once

#include <QSize>

namespace kelda::qt {

inline constexpr int kLargestScale = 8;

// The largest whole scale, 1 to kLargestScale, at which a window made of the
// playfield (`picture` times the scale) and `around` it (the menu bar and
// the window manager's frame) fits in `area`, the screen's free area; 1
// where none does.
int LargestFittingScale(QSize area, QSize picture, QSize around);

}  // namespace kelda::qt
