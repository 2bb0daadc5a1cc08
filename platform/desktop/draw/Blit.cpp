// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/draw/Blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kelda::qt {

namespace {
// Eight pixels in one vector: 256-bit instructions where the processor has
// AVX2 (each function is built for it and for the x86-64 baseline, and the
// loader picks one), two 128-bit halves otherwise. The choice is made once
// per blit, not once per row.
using Lanes = std::uint32_t __attribute__((vector_size(32)));

struct Rows {
    uchar* out;
    qsizetype outStride;
    const uchar* in;
    qsizetype inStride;
    int width, height;
};

enum class Bitwise { And, Or };

template <Bitwise kOp, typename T>
inline void Apply(T& d, const T& s) {
    if constexpr (kOp == Bitwise::And) d &= s;
    else d |= s;
}

template <Bitwise kOp>
inline void Combine(const Rows& r) {
    uchar* outRow = r.out;
    const uchar* inRow = r.in;
    for (int row = 0; row < r.height; ++row, outRow += r.outStride, inRow += r.inStride) {
        auto* out = reinterpret_cast<std::uint32_t*>(outRow);
        const auto* in = reinterpret_cast<const std::uint32_t*>(inRow);
        if (r.width < 8) {
            for (int i = 0; i < r.width; ++i) Apply<kOp>(out[i], in[i]);
            continue;
        }
        // A row's last eight pixels, which may overlap the vector before
        // them, are worked out from the row as it was and stored last: a
        // load of what was just stored in part would wait for the store.
        Lanes d, s, lastD, lastS;
        const int last = r.width - 8;
        std::memcpy(&lastD, out + last, sizeof lastD);
        std::memcpy(&lastS, in + last, sizeof lastS);
        Apply<kOp>(lastD, lastS);
        for (int i = 0; i < last; i += 8) {
            std::memcpy(&d, out + i, sizeof d);
            std::memcpy(&s, in + i, sizeof s);
            Apply<kOp>(d, s);
            std::memcpy(out + i, &d, sizeof d);
        }
        std::memcpy(out + last, &lastD, sizeof lastD);
    }
}

__attribute__((target_clones("avx2", "default"))) void AndRows(const Rows& r) {
    Combine<Bitwise::And>(r);
}

__attribute__((target_clones("avx2", "default"))) void OrRows(const Rows& r) {
    Combine<Bitwise::Or>(r);
}
}  // namespace

QRect BlitImage(QImage& dst, int x, int y, int width, int height, const QImage& src, int srcX,
                int srcY, RasterOp op) {
    // Clip the rectangle's left/top edge against both pictures, then its size.
    int skipX = std::max({0, -x, -srcX});
    int skipY = std::max({0, -y, -srcY});
    x += skipX; srcX += skipX; width -= skipX;
    y += skipY; srcY += skipY; height -= skipY;
    width = std::min({width, dst.width() - x, src.width() - srcX});
    height = std::min({height, dst.height() - y, src.height() - srcY});
    if (width <= 0 || height <= 0) return {};

    // Row addresses from one look-up each: asking per row costs more than
    // a sprite row's work.
    const qsizetype dstStride = dst.bytesPerLine(), srcStride = src.bytesPerLine();
    const Rows rows{dst.bits() + static_cast<qsizetype>(y) * dstStride + qsizetype{x} * 4, dstStride,
                    src.constBits() + static_cast<qsizetype>(srcY) * srcStride + qsizetype{srcX} * 4, srcStride,
                    width, height};
    switch (op) {
        case RasterOp::SRCCOPY:
            for (int row = 0; row < height; ++row)
                std::memcpy(rows.out + row * dstStride, rows.in + row * srcStride,
                            static_cast<std::size_t>(width) * sizeof(std::uint32_t));
            break;
        case RasterOp::SRCAND:
            AndRows(rows);
            break;
        case RasterOp::SRCPAINT:
            OrRows(rows);
            break;
    }
    return {x, y, width, height};
}

}  // namespace kelda::qt
