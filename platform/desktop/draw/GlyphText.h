// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lines of plain text drawn from glyphs rendered once: each character's
// coverage at each sub-pixel offset it is met at is made by Qt the first time,
// then laid onto the picture with the very blend Qt's raster engine uses for
// grey-scale text, so a changed number costs a few small copies instead of a
// painter and a layout. The places come from the characters' advances and
// the kerning of each pair, and are kept for the last few lines drawn. The
// first use checks itself against Qt drawing a sample line; where the pixels
// differ (sub-pixel anti-aliasing, a font with shaping beyond kerning) it
// says so and every line is left to Qt.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <QSize>
#include <vector>

namespace kelda::qt {

class GlyphText {
public:
    // `colour` must be opaque; pictures drawn on are Format_RGB32.
    GlyphText(const QFont& font, QColor colour);

    // Qt's own drawing: the text's top-left corner at (x, y).
    static void DrawWithPainter(QImage& picture, int x, int y, std::string_view text, const QFont& font,
                                QColor colour);
    // The text drawn from the glyphs; false when it cannot be (a character
    // outside ASCII, or the check failed) and nothing was drawn. `drawn`, if
    // given, gets a rectangle holding every pixel the text may have changed.
    bool Draw(QImage& picture, int x, int y, std::string_view text, QRect* drawn = nullptr);
    // Whether glyph drawing matches Qt's here.
    bool Exact();

private:
    // Rows are padded to whole groups of four pixels with coverage 0,
    // which leaves the ground as it is.
    struct Glyph {
        int left = 0, top = 0;  // of the coverage, from the pen's whole-pixel place
        int width = 0, height = 0;
        int stride = 0;  // width rounded up to four
        std::vector<std::uint8_t> coverage;  // stride * height
    };
    // A glyph where a line puts it, with what drawing it needs copied in,
    // so that a line reads one list and the coverage, nothing else.
    struct Placed {
        int x;  // of the pen's whole-pixel place, from the line's start
        int left, top, width, height, stride;  // the glyph's
        const std::uint8_t* coverage;
    };
    // A line's glyphs and places, kept for the last few texts drawn: most
    // status lines are the same from one tick to the next.
    struct Line {
        std::string text;
        std::vector<Placed> glyphs;
        QRect extent;  // what drawing it writes, padded rows included, from the line's start
        std::uint64_t lastUse = 0;
    };
    const Line& LaidOut(std::string_view text);
    const Glyph& GlyphAt(char c, int fraction64);
    int PairKerning64(char a, char b);
    void Blend(uchar* bits, qsizetype bytesPerLine, QSize size, int x, int y, const Placed& glyph) const;

    QFont font_;
    QRgb colour_;
    QImage device_;  // what the metrics are taken for: a picture like those drawn on
    std::int64_t advance64_[128] = {};  // in 1/64 pixel
    // Made on first use: by character and sub-pixel offset, and by pair.
    std::deque<Glyph> glyphs_;
    std::vector<const Glyph*> variants_[128];  // the distinct glyphs of each character
    const Glyph* glyphAt_[128][64] = {};
    static constexpr int kUnknown = 1 << 30;
    int kerning64_[128][128];
    Line lines_[16];
    std::uint64_t uses_ = 0;
    enum class Check { Untried, Exact, Differs } check_ = Check::Untried;
};

}  // namespace kelda::qt
