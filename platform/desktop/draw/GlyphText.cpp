// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/draw/GlyphText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/desktop/logic/ErrorLine.h"

namespace kelda::qt {

namespace {

// Room around a glyph's pen place for what reaches beyond its advance.
constexpr int kPad = 8;

// Qt's multiplication of a colour byte by a coverage byte, rounded as its
// raster engine rounds it.
// Four bytes at once, each rounded on its own.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint64_t t = ((std::uint64_t{x} | (std::uint64_t{x} << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return static_cast<std::uint32_t>(t) | static_cast<std::uint32_t>(t >> 24);
}

// Rows of a glyph onto a picture, four pixels at a time: each byte becomes
// colour * a / 255 + byte * (255 - a) / 255, each product rounded as
// ByteMul rounds it, a the pixel's coverage. Coverage 0 gives the byte back
// and 255 the colour alone, so neither needs a branch. Built for AVX2 and
// the x86-64 baseline; the loader picks one.
__attribute__((target_clones("avx2", "default"))) void BlendRows(uchar* out, qsizetype bytesPerLine,
                                                                 const std::uint8_t* coverage, int quads,
                                                                 int rows, std::uint32_t colour) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Pixels = std::uint32_t __attribute__((vector_size(16)));
    using Words = std::uint16_t __attribute__((vector_size(32)));
    const Pixels colours = {colour, colour, colour, colour};
    const Words pen = __builtin_convertvector(std::bit_cast<Bytes>(colours), Words);
    for (int row = 0; row < rows; ++row, out += bytesPerLine) {
        for (std::ptrdiff_t q = 0; q < quads; ++q, coverage += 4) {
            Bytes four = {};
            std::memcpy(&four, coverage, 4);
            // Each pixel's coverage in all four of its bytes.
            const Bytes each = __builtin_shufflevector(four, four, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
            const Words a = __builtin_convertvector(each, Words);
            Bytes ground;
            std::memcpy(&ground, out + q * 16, sizeof ground);
            Words inked = pen * a, kept = __builtin_convertvector(ground, Words) * (255 - a);
            inked = (inked + (inked >> 8) + 0x80) >> 8;
            kept = (kept + (kept >> 8) + 0x80) >> 8;
            const Bytes result = __builtin_convertvector(inked + kept, Bytes);
            std::memcpy(out + q * 16, &result, sizeof result);
        }
    }
}

std::int64_t To64(qreal pixels) { return std::llround(pixels * 64); }

bool Ascii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
    return true;
}

}  // namespace

GlyphText::GlyphText(const QFont& font, QColor colour)
    : font_(font), colour_(colour.rgb()), device_(1, 1, QImage::Format_RGB32) {
    QFontMetricsF metrics(font_, &device_);
    for (int c = 32; c < 127; ++c) advance64_[c] = To64(metrics.horizontalAdvance(QChar(c)));
    for (auto& row : kerning64_)
        for (int& kern : row) kern = kUnknown;
}

void GlyphText::DrawWithPainter(QImage& picture, int x, int y, std::string_view text, const QFont& font,
                                QColor colour) {
    QStaticText laid(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawStaticText(x, y, laid);
}

int GlyphText::PairKerning64(char a, char b) {
    int& known = kerning64_[static_cast<unsigned char>(a)][static_cast<unsigned char>(b)];
    if (known != kUnknown) return known;
    QFontMetricsF metrics(font_, &device_);
    const char pair[2] = {a, b};
    const int kern = static_cast<int>(To64(metrics.horizontalAdvance(QString::fromLatin1(pair, 2))) -
                                      advance64_[static_cast<unsigned char>(a)] -
                                      advance64_[static_cast<unsigned char>(b)]);
    known = kern;
    return kern;
}

const GlyphText::Glyph& GlyphText::GlyphAt(char c, int fraction64) {
    const Glyph*& known = glyphAt_[static_cast<unsigned char>(c)][fraction64];
    if (known) return *known;

    // White on black: each byte is the coverage Qt gives the glyph there.
    QFontMetricsF metrics(font_, &device_);
    const int width = static_cast<int>(std::ceil(metrics.maxWidth())) + 2 * kPad;
    const int height = static_cast<int>(std::ceil(metrics.height())) + 2 * kPad;
    QImage scratch(width, height, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    {
        QStaticText laid{QString(QChar(c))};
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font_);
        QPainter painter(&scratch);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawStaticText(QPointF(kPad + fraction64 / 64.0, kPad), laid);
    }
    Glyph glyph;
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (qGreen(scratch.pixel(x, y))) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        glyph.left = x0 - kPad;
        glyph.top = y0 - kPad;
        glyph.width = x1 - x0 + 1;
        glyph.height = y1 - y0 + 1;
        glyph.stride = (glyph.width + 3) & ~3;
        glyph.coverage.assign(static_cast<std::size_t>(glyph.stride) * static_cast<std::size_t>(glyph.height), 0);
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                glyph.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.stride) +
                               static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(qGreen(scratch.pixel(x0 + x, y0 + y)));
    }
    // Offsets that Qt renders alike share one glyph, which keeps what a
    // line reads small enough to stay in the cache from tick to tick.
    std::vector<const Glyph*>& alike = variants_[static_cast<unsigned char>(c)];
    for (const Glyph* seen : alike)
        if (seen->left == glyph.left && seen->top == glyph.top && seen->width == glyph.width &&
            seen->height == glyph.height && seen->coverage == glyph.coverage)
            return *(known = seen);
    known = &glyphs_.emplace_back(std::move(glyph));
    alike.push_back(known);
    return *known;
}

// Qt's blend of a solid pen through grey-scale coverage onto RGB32: whole
// padded rows where they lie inside the picture's width.
void GlyphText::Blend(uchar* bits, qsizetype bytesPerLine, QSize size, int x, int y, const Placed& glyph) const {
    const int left = x + glyph.x + glyph.left;
    const int cy0 = std::max(0, -(y + glyph.top));
    const int cy1 = std::min(glyph.height, size.height() - (y + glyph.top));
    if (cy0 >= cy1) return;
    const std::size_t first = static_cast<std::size_t>(cy0) * static_cast<std::size_t>(glyph.stride);
    if (left >= 0 && left + glyph.stride <= size.width()) {
        BlendRows(bits + static_cast<qsizetype>(y + glyph.top + cy0) * bytesPerLine + qsizetype{left} * 4,
                  bytesPerLine, glyph.coverage + first, glyph.stride / 4, cy1 - cy0, colour_);
        return;
    }
    // At the picture's left or right edge: pixel by pixel, what lies inside.
    const int cx0 = std::max(0, -left);
    const int cx1 = std::min(glyph.width, size.width() - left);
    for (int gy = cy0; gy < cy1; ++gy) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits + (y + glyph.top + gy) * bytesPerLine) + left;
        const std::size_t at = static_cast<std::size_t>(gy) * static_cast<std::size_t>(glyph.stride);
        for (int gx = cx0; gx < cx1; ++gx) {
            const std::uint32_t a = glyph.coverage[at + static_cast<std::size_t>(gx)];
            row[gx] = ByteMul(colour_, a) + ByteMul(row[gx], 255 - a);
        }
    }
}

const GlyphText::Line& GlyphText::LaidOut(std::string_view text) {
    ++uses_;
    Line* oldest = &lines_[0];
    for (Line& line : lines_) {
        if (line.lastUse && line.text == text) {
            line.lastUse = uses_;
            return line;
        }
        if (line.lastUse < oldest->lastUse) oldest = &line;
    }
    oldest->text = text;
    oldest->glyphs.clear();
    oldest->extent = QRect();
    oldest->lastUse = uses_;
    std::int64_t pen64 = 0;
    char previous = 0;
    for (char c : text) {
        if (previous) pen64 += PairKerning64(previous, c);
        const Glyph& glyph = GlyphAt(c, static_cast<int>(pen64 & 63));
        // The whole-pixel place rounds down, also left of the start.
        if (!glyph.coverage.empty()) {
            const int x = static_cast<int>(pen64 >> 6);
            oldest->glyphs.push_back(
                {x, glyph.left, glyph.top, glyph.width, glyph.height, glyph.stride, glyph.coverage.data()});
            oldest->extent |= QRect(x + glyph.left, glyph.top, glyph.stride, glyph.height);
        }
        pen64 += advance64_[static_cast<unsigned char>(c)];
        previous = c;
    }
    return *oldest;
}

bool GlyphText::Draw(QImage& picture, int x, int y, std::string_view text, QRect* drawn) {
    if (!Ascii(text) || !Exact()) return false;
    uchar* bits = picture.bits();  // one detach check for the whole line
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const QSize size = picture.size();
    const Line& line = LaidOut(text);
    for (const Placed& placed : line.glyphs) Blend(bits, bytesPerLine, size, x, y, placed);
    if (drawn) *drawn = line.extent.translated(x, y) & QRect(QPoint(), size);
    return true;
}

bool GlyphText::Exact() {
    if (check_ != Check::Untried) return check_ == Check::Exact;
    // A sample of every kind of status line on a ground of every colour.
    const char* sample = "PLAYER 1:Bonus SCORE - 1234567890 LIFE - 30.5 FUEL - X Player 2 CRASH";
    QImage ground(634, 40, QImage::Format_RGB32);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * 13 + y * 29) & 255, (x * 5 + y * 17) & 255));
    QImage byQt = ground, byGlyphs = ground;
    DrawWithPainter(byQt, 3, 5, sample, font_, QColor(colour_));
    check_ = Check::Exact;
    Draw(byGlyphs, 3, 5, sample);
    if (byGlyphs != byQt) {
        check_ = Check::Differs;
        ReportError("status text drawn by Qt (its glyphs differ here)");
    }
    return check_ == Check::Exact;
}

}  // namespace kelda::qt
