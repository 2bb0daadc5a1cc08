// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How large the window may be made on the screen it is on.
#pragma once

#include <QSize>

namespace kelda::qt {

inline constexpr int kLargestScale = 8;

// The device pixels each game pixel takes at `scale` on a screen of `ratio`
// device pixels a unit: round(ratio x scale), at least one, so that a 1.25
// or 1.5 screen still gets whole, square blocks.
int DevicePixelsPerPixel(double ratio, int scale);

// The playfield's size in the window's units that gives `picture` that many
// device pixels a pixel: never fewer, so that no block is lost, and at most
// one device pixel more, so that no black frame is left.
QSize PlayfieldUnits(QSize picture, double ratio, int scale);

// The largest whole scale, 1 to kLargestScale, at which a window made of the
// playfield (PlayfieldUnits at that scale) and `around` it (the menu bar and
// the window manager's frame) fits in `area`, the screen's free area; 1
// where none does. All in the window's units.
int LargestFittingScale(QSize area, QSize picture, QSize around, double ratio = 1.0);

}  // namespace kelda::qt
