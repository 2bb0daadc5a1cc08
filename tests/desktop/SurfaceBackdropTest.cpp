// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The surface over a scrolling backdrop shows, after every step, exactly
// what plain copies onto a picture of its own show: the backdrop moves,
// what was drawn over it is put back, and a new or changed picture, a
// picture too short to cover, the window's own picture and a copy of the
// pixels held elsewhere all come out as they would without the window.
#include <gtest/gtest.h>

#include <QColor>
#include <random>
#include <string>

#include "platform/desktop/draw/Blit.h"
#include "platform/desktop/draw/GlyphText.h"
#include "platform/desktop/draw/Surface.h"

namespace kelda::qt {
namespace {

constexpr int kW = Surface::kWidth, kH = Surface::kHeight;

QImage Picture(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 3 + y * seed) & 255, (y * 7 + seed * 11) & 255, (x ^ (y + seed)) & 255));
    return image;
}

// Plain copies onto a picture of its own: what the surface must show.
struct Reference {
    QImage image;
    GlyphText glyphs;
    const QFont& font;
    int y = 0;

    explicit Reference(const Surface& surface)
        : image(surface.Image().copy()), glyphs(surface.Font(), QColor(0, 255, 0)), font(surface.Font()) {}
    void Blit(int x, int yAt, int width, int height, const QImage& src, int srcX, int srcY, RasterOp op) {
        BlitImage(image, x, yAt, width, height, src, srcX, srcY, op);
    }
    void PrintLine(const std::string& text, int lineHeight) {
        if (!glyphs.Draw(image, 0, y, text)) GlyphText::DrawWithPainter(image, 0, y, text, font, QColor(0, 255, 0));
        y += lineHeight;
    }
};

TEST(SurfaceBackdrop, ShowsWhatPlainCopiesShowStepAfterStep) {
    Surface surface;
    Reference reference(surface);
    QImage first = Picture(kW + 7, 930, 1), second = Picture(kW + 7, 930, 2);
    const QImage windowPicture = Picture(kW, kH, 3), tooShort = Picture(kW, 300, 4);
    const QImage mask = Picture(32, 24, 5), sprite = Picture(32, 24, 6);
    QImage* backdrop = &first;
    std::mt19937 random(14);
    const auto roll = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    int offset = 450;

    for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        QImage held;
        switch (roll(40)) {
            case 0: backdrop = backdrop == &first ? &second : &first; break;
            case 1: backdrop->setPixel(roll(kW), roll(930), qRgb(1, 2, 3)); break;  // changed in place
            case 2: held = surface.Image(); break;
            case 3:
                surface.ShowPicture(windowPicture);
                reference.Blit(0, 0, kW, kH, windowPicture, 0, 0, RasterOp::SRCCOPY);
                break;
            case 4:  // covers only part of the surface
                surface.Blit(0, 0, kW, kH, tooShort, 0, 100, RasterOp::SRCCOPY);
                reference.Blit(0, 0, kW, kH, tooShort, 0, 100, RasterOp::SRCCOPY);
                break;
            case 5:  // a picture no taller than the surface
                surface.Blit(0, 0, kW, kH, windowPicture, 0, 0, RasterOp::SRCCOPY);
                reference.Blit(0, 0, kW, kH, windowPicture, 0, 0, RasterOp::SRCCOPY);
                break;
            default: break;
        }
        const QImage heldBefore = held.copy();

        // A tick: the backdrop one row on, sprites anywhere, even half off
        // the surface, and the status lines.
        if (--offset < 0) offset = 450;
        surface.Blit(0, 0, kW, kH, *backdrop, 0, offset, RasterOp::SRCCOPY);
        reference.Blit(0, 0, kW, kH, *backdrop, 0, offset, RasterOp::SRCCOPY);
        for (int n = roll(7); n > 0; --n) {
            const int x = roll(kW + 64) - 32, y = roll(kH + 48) - 24;
            surface.Blit(x, y, 32, 24, mask, 0, 0, RasterOp::SRCAND);
            surface.Blit(x, y, 32, 24, sprite, 0, 0, RasterOp::SRCPAINT);
            reference.Blit(x, y, 32, 24, mask, 0, 0, RasterOp::SRCAND);
            reference.Blit(x, y, 32, 24, sprite, 0, 0, RasterOp::SRCPAINT);
        }
        surface.SetTextCursor(0, 0);
        reference.y = 0;
        for (int n = roll(5); n > 0; --n) {
            const std::string line = "SCORE - " + std::to_string(roll(100000));
            surface.PrintLine(line);
            reference.PrintLine(line, surface.LineHeight());
        }

        ASSERT_EQ(surface.Image(), reference.image);
        if (!held.isNull()) {
            ASSERT_EQ(held, heldBefore) << "a copy held elsewhere changed";
        }
    }
}

// A tick that draws over more separate places than the surface keeps a
// list of, with fewer, as many and more, even several times as many: the
// next tick's backdrop shows no trace of any of them.
TEST(SurfaceBackdrop, ATickThatDrawsMoreAreasThanTheListHoldsLeavesNoGhost) {
    const QImage backdrop = Picture(kW, 930, 1), sprite = Picture(10, 10, 6);
    // Where sprite i of `count` goes; none lies inside another.
    struct Layout {
        const char* what;
        QPoint (*place)(int i, int count);
    } layouts[] = {
        {"each reaching lower than all before it",
         [](int i, int count) { return QPoint(i * 97 % (kW - 10), i * (kH - 10) / count); }},
        {"the 64th alone in a corner",
         [](int i, int count) {
             return i == 63 ? QPoint(kW - 10, kH - 10) : QPoint(i * 37 % 300, i * 200 / count);
         }},
    };
    for (const Layout& layout : layouts) {
        for (int count : {63, 64, 65, 66, 128, 129, 400}) {
            SCOPED_TRACE(std::to_string(count) + " sprites, " + layout.what);
            Surface surface;
            surface.Blit(0, 0, kW, kH, backdrop, 0, 450, RasterOp::SRCCOPY);
            for (int i = 0; i < count; ++i) {
                const QPoint at = layout.place(i, count);
                surface.Blit(at.x(), at.y(), 10, 10, sprite, 0, 0, RasterOp::SRCCOPY);
            }
            ASSERT_NE(surface.Image(), backdrop.copy(0, 450, kW, kH));
            surface.Blit(0, 0, kW, kH, backdrop, 0, 449, RasterOp::SRCCOPY);
            ASSERT_EQ(surface.Image(), backdrop.copy(0, 449, kW, kH));
        }
    }
}

}  // namespace
}  // namespace kelda::qt
