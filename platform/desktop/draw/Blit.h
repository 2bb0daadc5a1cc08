// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// BitBlt on 32-bit pictures: copy, bitwise AND and bitwise OR of the colour
// bits, clipped to both pictures. The result is that of QPainter's copy and
// raster operations (RasterOp_SourceAndDestination, RasterOp_SourceOrDestination);
// working on the rows directly saves the painter's set-up for every sprite,
// about a third of a busy tick.
#pragma once

#include <QImage>
#include <QRect>

#include "platform/Platform.h"

namespace kelda::qt {

// Both pictures must be Format_RGB32. Whatever part of the rectangle lies
// outside the source or the destination is left alone. Returns the part of
// `dst` written, empty when nothing was.
QRect BlitImage(QImage& dst, int x, int y, int width, int height, const QImage& src, int srcX,
               int srcY, RasterOp op);

}  // namespace kelda::qt
