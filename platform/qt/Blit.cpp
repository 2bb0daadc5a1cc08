#include "platform/qt/Blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kelda::qt {

void BlitImage(QImage& dst, int x, int y, int width, int height, const QImage& src, int srcX,
               int srcY, RasterOp op) {
    // Clip the rectangle's left/top edge against both pictures, then its size.
    int skipX = std::max({0, -x, -srcX});
    int skipY = std::max({0, -y, -srcY});
    x += skipX; srcX += skipX; width -= skipX;
    y += skipY; srcY += skipY; height -= skipY;
    width = std::min({width, dst.width() - x, src.width() - srcX});
    height = std::min({height, dst.height() - y, src.height() - srcY});
    if (width <= 0 || height <= 0) return;

    for (int row = 0; row < height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(dst.scanLine(y + row)) + x;
        auto* in = reinterpret_cast<const std::uint32_t*>(src.constScanLine(srcY + row)) + srcX;
        switch (op) {
            case RasterOp::SRCCOPY:
                std::memcpy(out, in, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
                break;
            case RasterOp::SRCAND:
                for (int i = 0; i < width; ++i) out[i] &= in[i];
                break;
            case RasterOp::SRCPAINT:
                for (int i = 0; i < width; ++i) out[i] |= in[i];
                break;
        }
    }
}

}  // namespace kelda::qt
