// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's persistent drawing surface: the playfield picture all
// drawing goes to and the window paints from, with its text cursor.
//
// A blit that covers the whole surface from one picture (the scrolling
// background, every tick) copies nothing in the steady state: the surface's
// pixels are a window onto a copy of that picture, its backing, and the
// blit moves the window and puts back only what was drawn over since the
// last one. A frame's worth of memory moved every tick is a large part of
// a tick's cost once the caches have gone cold between ticks.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStaticText>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Platform.h"
#include "platform/desktop/draw/GlyphText.h"
#include "platform/HolderSizes.h"

namespace kelda::qt {

class Surface {
public:
    static constexpr int kWidth = kPlayfieldWidth;
    static constexpr int kHeight = kPlayfieldHeight;

    Surface();

    // Memory for a backing of the given size, Format_RGB32 with rows of
    // exactly its width; a null picture when there is none to be had.
    using Allocator = std::function<QImage(QSize)>;

    const QImage& Image() const { return image_; }
    // The picture the surface's pixels lie in: the surface is its rows
    // BackingTop() to BackingTop() + kHeight, at the left edge.
    const QImage& Backing() const { return backing_; }
    int BackingTop() const { return top_; }
    // From now on every backing comes from `allocate`, the first one at
    // once, with the same pixels as before; `beforeChange` runs before every
    // drawing, so that whoever else reads that memory can be waited for.
    void MoveInto(Allocator allocate, std::function<void()> beforeChange);
    // Back into memory of the surface's own, with the same pixels.
    void MoveOut();
    void Blit(int x, int y, int width, int height, const QImage& src, int srcX, int srcY,
              RasterOp op);
    // The window's own background picture: the surface is cleared to the
    // window colour and the picture drawn at the top-left corner.
    void ShowPicture(const QImage& picture);

    void SetTextCursor(int x, int y) { currentX_ = x; currentY_ = y; }
    int CurrentX() const { return currentX_; }
    int CurrentY() const { return currentY_; }
    // One status line in the window's font and colour, no background box:
    // the text's top at the cursor; then the cursor goes to the next line.
    // Drawn from glyphs rendered once, with the pixels Qt would draw.
    void PrintLine(const std::string& text);
    const QFont& Font() const { return font_; }
    int LineHeight() const { return lineHeight_; }

private:
    // Laid out once per distinct text, for lines the glyphs cannot draw.
    const QStaticText& Laid(const std::string& text);
    // Before any drawing: waits for other readers; where a copy of the
    // pixels is held elsewhere, the surface moves to new memory and leaves
    // the copy the old.
    void Changing();
    QImage Allocate(QSize size) const;
    // The backing's pixels into new memory of the same size.
    void Rehome();
    // `image_` anew over the backing's rows from top_.
    void MakeView();
    // The whole-surface blit from a backdrop picture; false, and nothing
    // done, where it is not one.
    bool MoveOverBackdrop(const QImage& src, int srcY);
    // `area` (surface coordinates) no longer shows the backdrop.
    void DrawnOver(const QRect& area);

    QImage backing_;
    int top_ = 0;
    QImage image_;  // a view of the backing
    // The backing is a copy of the picture with this cache key outside
    // `dirty_` (backing rows); 0 when it holds the surface alone.
    qint64 backdropKey_ = 0;
    std::vector<QRect> dirty_;
    Allocator allocate_;
    std::function<void()> beforeChange_;
    QFont font_;
    GlyphText glyphs_;
    std::unordered_map<std::string, QStaticText> laidOut_;
    int lineHeight_ = 0;
    int currentX_ = 0;
    int currentY_ = 0;
};

}  // namespace kelda::qt
