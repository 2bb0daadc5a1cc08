// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/Blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kelda::qt {

namespace {
// Eight pixels in one vector: 256-bit instructions where the processor has
// AVX2 (each row function is built for it and for the x86-64 baseline, and
// the loader picks one), two 128-bit halves otherwise.
using Lanes = std::uint32_t __attribute__((vector_size(32)));

__attribute__((target_clones("avx2", "default"))) void AndRow(std::uint32_t* out, const std::uint32_t* in,
                                                              int width) {
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        Lanes d, s;
        std::memcpy(&d, out + i, sizeof d);
        std::memcpy(&s, in + i, sizeof s);
        d &= s;
        std::memcpy(out + i, &d, sizeof d);
    }
    for (; i < width; ++i) out[i] &= in[i];
}

__attribute__((target_clones("avx2", "default"))) void OrRow(std::uint32_t* out, const std::uint32_t* in,
                                                             int width) {
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        Lanes d, s;
        std::memcpy(&d, out + i, sizeof d);
        std::memcpy(&s, in + i, sizeof s);
        d |= s;
        std::memcpy(out + i, &d, sizeof d);
    }
    for (; i < width; ++i) out[i] |= in[i];
}
}  // namespace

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

    // Row addresses from one look-up each: asking per row costs more than
    // a sprite row's work.
    const qsizetype dstStride = dst.bytesPerLine(), srcStride = src.bytesPerLine();
    uchar* dstRow = dst.bits() + static_cast<qsizetype>(y) * dstStride;
    const uchar* srcRow = src.constBits() + static_cast<qsizetype>(srcY) * srcStride;
    for (int row = 0; row < height; ++row, dstRow += dstStride, srcRow += srcStride) {
        std::uint32_t* out = reinterpret_cast<std::uint32_t*>(dstRow) + x;
        const std::uint32_t* in = reinterpret_cast<const std::uint32_t*>(srcRow) + srcX;
        switch (op) {
            case RasterOp::SRCCOPY:
                std::memcpy(out, in, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
                break;
            case RasterOp::SRCAND:
                AndRow(out, in, width);
                break;
            case RasterOp::SRCPAINT:
                OrRow(out, in, width);
                break;
        }
    }
}

}  // namespace kelda::qt
