// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/draw/Surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <cstring>
#include <utility>

#include "platform/desktop/draw/Blit.h"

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

// `area` of `from` onto the same place of `to`, both of 32-bit pixels.
void CopyArea(uchar* to, qsizetype toStride, const QImage& from, const QRect& area) {
    const uchar* in = from.constBits();
    const qsizetype inStride = from.bytesPerLine();
    const qsizetype left = qsizetype{area.left()} * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(to + y * toStride + left, in + y * inStride + left, std::size_t(area.width()) * 4);
}
}  // namespace

Surface::Surface()
    : backing_(kWidth, kHeight, QImage::Format_RGB32), font_(StatusFont()), glyphs_(font_, kTextColour) {
    backing_.fill(QGuiApplication::palette().color(QPalette::Window));
    MakeView();
    QFontMetrics metrics(font_, &image_);
    lineHeight_ = metrics.height();
}

QImage Surface::Allocate(QSize size) const {
    if (allocate_) {
        QImage memory = allocate_(size);
        if (!memory.isNull()) return memory;
    }
    return QImage(size, QImage::Format_RGB32);
}

void Surface::MakeView() {
    // The view keeps the backing's memory for as long as any copy of it lives.
    auto* keep = new QImage(backing_);
    // Written through the view only: the backing itself is never detached.
    uchar* first = const_cast<uchar*>(backing_.constBits()) + qsizetype{top_} * backing_.bytesPerLine();
    image_ = QImage(
        first, kWidth, kHeight, backing_.bytesPerLine(), QImage::Format_RGB32,
        [](void* held) { delete static_cast<QImage*>(held); }, keep);
}

void Surface::Rehome() {
    QImage fresh = Allocate(backing_.size());
    CopyArea(fresh.bits(), fresh.bytesPerLine(), backing_, backing_.rect());
    backing_ = std::move(fresh);
    MakeView();
}

void Surface::Changing() {
    if (beforeChange_) beforeChange_();
    if (!image_.isDetached()) Rehome();
}

void Surface::MoveInto(Allocator allocate, std::function<void()> beforeChange) {
    allocate_ = std::move(allocate);
    beforeChange_ = std::move(beforeChange);
    Rehome();
}

void Surface::MoveOut() {
    allocate_ = nullptr;
    beforeChange_ = nullptr;
    Rehome();
}

bool Surface::MoveOverBackdrop(const QImage& src, int srcY) {
    if (src.depth() != 32 || src.width() < kWidth || srcY < 0 || srcY > src.height() - kHeight) return false;
    Changing();
    if (src.cacheKey() != backdropKey_ || backing_.height() != src.height()) {
        // A new backdrop: one copy of the whole picture.
        QImage fresh = Allocate(QSize(kWidth, src.height()));
        CopyArea(fresh.bits(), fresh.bytesPerLine(), src, fresh.rect());
        backing_ = std::move(fresh);
        backdropKey_ = src.cacheKey();
    } else {
        uchar* bits = const_cast<uchar*>(backing_.constBits());
        for (const QRect& area : dirty_) CopyArea(bits, backing_.bytesPerLine(), src, area);
    }
    dirty_.clear();
    top_ = srcY;
    MakeView();
    return true;
}

void Surface::DrawnOver(const QRect& area) {
    if (!backdropKey_) return;
    QRect drawn = (area & QRect(0, 0, kWidth, kHeight)).translated(0, top_);
    if (drawn.isEmpty()) return;
    // A sprite is its mask and then its picture, on the same place.
    if (!dirty_.empty() && dirty_.back().contains(drawn)) return;
    if (!dirty_.empty() && drawn.contains(dirty_.back())) {
        dirty_.back() = drawn;
        return;
    }
    constexpr std::size_t kMostAreas = 64;
    if (dirty_.size() == kMostAreas) {
        for (const QRect& earlier : dirty_) drawn |= earlier;
        dirty_.clear();
    }
    dirty_.push_back(drawn);
}

void Surface::Blit(int x, int y, int width, int height, const QImage& src, int srcX, int srcY,
                   RasterOp op) {
    if (op == RasterOp::SRCCOPY && x == 0 && y == 0 && srcX == 0 && width >= kWidth && height >= kHeight &&
        MoveOverBackdrop(src, srcY))
        return;
    Changing();
    DrawnOver(BlitImage(image_, x, y, width, height, src, srcX, srcY, op));
}

void Surface::ShowPicture(const QImage& picture) {
    Changing();
    image_.fill(QGuiApplication::palette().color(QPalette::Window));
    {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture);
    }
    DrawnOver(image_.rect());
}

const QStaticText& Surface::Laid(const std::string& text) {
    auto found = laidOut_.find(text);
    if (found != laidOut_.end()) return found->second;
    // Scores and fuel make new texts all game long; keep the store small.
    if (laidOut_.size() >= 512) laidOut_.clear();
    QStaticText laid(QString::fromStdString(text));
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font_);
    return laidOut_.emplace(text, std::move(laid)).first->second;
}

void Surface::PrintLine(const std::string& text) {
    if (!text.empty()) {
        Changing();
        QRect drawn;
        if (!glyphs_.Draw(image_, currentX_, currentY_, text, &drawn)) {
            {
                QPainter painter(&image_);
                painter.setFont(font_);
                painter.setPen(kTextColour);
                painter.drawStaticText(currentX_, currentY_, Laid(text));
            }
            drawn = image_.rect();  // rare: not worth measuring
        }
        DrawnOver(drawn);
    }
    currentX_ = 0;
    currentY_ += lineHeight_;
}

}  // namespace kelda::qt
