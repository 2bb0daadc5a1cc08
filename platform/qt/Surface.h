// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's persistent drawing surface: the playfield picture all
// drawing goes to and the window paints from, with its text cursor.
#pragma once

#include <QFont>
#include <QImage>
#include <QStaticText>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/Platform.h"
#include "platform/qt/GlyphText.h"
#include "platform/windows/HolderSizes.h"

namespace kelda::qt {

class Surface {
public:
    static constexpr int kWidth = kPlayfieldWidth;
    static constexpr int kHeight = kPlayfieldHeight;

    Surface();

    const QImage& Image() const { return image_; }
    // From now on the pixels live in `memory`, a picture of the surface's
    // size and format, the same pixels as before; `beforeChange` runs before
    // every drawing, so that whoever else reads that memory can be waited for.
    void MoveInto(QImage memory, std::function<void()> beforeChange);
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
    void Changing() const {
        if (beforeChange_) beforeChange_();
    }

    QImage image_;
    std::function<void()> beforeChange_;
    QFont font_;
    GlyphText glyphs_;
    std::unordered_map<std::string, QStaticText> laidOut_;
    int lineHeight_ = 0;
    int currentX_ = 0;
    int currentY_ = 0;
};

}  // namespace kelda::qt
