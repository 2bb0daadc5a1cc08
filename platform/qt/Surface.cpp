// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/Surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <cstring>

#include "platform/qt/Blit.h"

namespace kelda::qt {

namespace {
const QColor kTextColour(0, 255, 0);

QFont StatusFont() {
    // The font the status lines were laid out for; fontconfig picks the
    // system's sans serif where it is not installed.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(13.5);
    font.setBold(true);
    return font;
}
}  // namespace

Surface::Surface()
    : image_(kWidth, kHeight, QImage::Format_RGB32), font_(StatusFont()), glyphs_(font_, kTextColour) {
    image_.fill(QGuiApplication::palette().color(QPalette::Window));
    QFontMetrics metrics(font_, &image_);
    lineHeight_ = metrics.height();
}

void Surface::MoveInto(QImage memory, std::function<void()> beforeChange) {
    // Copied row by row, since the two pictures may pad their lines differently; a Format_RGB32
    // pixel takes 4 bytes.
    for (int y = 0; y < kHeight; ++y) std::memcpy(memory.scanLine(y), image_.constScanLine(y), kWidth * 4);
    image_ = std::move(memory);
    beforeChange_ = std::move(beforeChange);
}

void Surface::MoveOut() {
    // copy() makes a deep copy, so the surface no longer refers to the memory given to MoveInto,
    // and the callback guarding that memory can go.
    image_ = image_.copy();
    beforeChange_ = nullptr;
}

void Surface::Blit(int x, int y, int width, int height, const QImage& src, int srcX, int srcY,
                   RasterOp op) {
    Changing();
    BlitImage(image_, x, y, width, height, src, srcX, srcY, op);
}

void Surface::ShowPicture(const QImage& picture) {
    Changing();
    image_.fill(QGuiApplication::palette().color(QPalette::Window));
    QPainter painter(&image_);
    painter.drawImage(0, 0, picture);
}

const QStaticText& Surface::Laid(const std::string& text) {
    auto found = laidOut_.find(text);
    // Clearing drops every stored layout, so a reference returned earlier may dangle after the
    // next call; PrintLine draws with it at once.
    if (found != laidOut_.end()) return found->second;
    // Scores and fuel make new texts all game long; keep the store small.
    if (laidOut_.size() >= 512) laidOut_.clear();
    QStaticText laid(QString::fromStdString(text));
    laid.setTextFormat(Qt::PlainText);
    // Laid out with the same font the painter is given, so drawing need not lay the text out
    // again.
    laid.prepare(QTransform(), font_);
    return laidOut_.emplace(text, std::move(laid)).first->second;
}

void Surface::PrintLine(const std::string& text) {
    // An empty text changes no pixels and skips beforeChange, but still moves the cursor down a
    // line.
    if (!text.empty()) {
        Changing();
        if (!glyphs_.Draw(image_, currentX_, currentY_, text)) {
            QPainter painter(&image_);
            painter.setFont(font_);
            painter.setPen(kTextColour);
            painter.drawStaticText(currentX_, currentY_, Laid(text));
        }
    }
    // The cursor returns to the left edge, not to the x it was set to: from (100, 20) with a line
    // height of 22 it goes to (0, 42).
    currentX_ = 0;
    currentY_ += lineHeight_;
}

}  // namespace kelda::qt
