// BitBlt on 32-bit pictures: copy, bitwise AND and bitwise OR of the colour
// bits, clipped to both pictures.
#pragma once

#include <QImage>

#include "platform/Platform.h"

namespace kelda::qt {

// Both pictures must be Format_RGB32. Whatever part of the rectangle lies
// outside the source or the destination is left alone.
void BlitImage(QImage& dst, int x, int y, int width, int height, const QImage& src, int srcX,
               int srcY, RasterOp op);

}  // namespace kelda::qt
