#include "platform/qt/Surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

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

Surface::Surface() : image_(kWidth, kHeight, QImage::Format_RGB32), font_(StatusFont()) {
    image_.fill(QGuiApplication::palette().color(QPalette::Window));
    QFontMetrics metrics(font_, &image_);
    lineHeight_ = metrics.height();
    ascent_ = metrics.ascent();
}

void Surface::Blit(int x, int y, int width, int height, const QImage& src, int srcX, int srcY,
                   RasterOp op) {
    BlitImage(image_, x, y, width, height, src, srcX, srcY, op);
}

void Surface::ShowPicture(const QImage& picture) {
    image_.fill(QGuiApplication::palette().color(QPalette::Window));
    QPainter painter(&image_);
    painter.drawImage(0, 0, picture);
}

void Surface::PrintLine(const std::string& text) {
    if (!text.empty()) {
        QPainter painter(&image_);
        painter.setFont(font_);
        painter.setPen(kTextColour);
        painter.drawText(currentX_, currentY_ + ascent_, QString::fromStdString(text));
    }
    currentX_ = 0;
    currentY_ += lineHeight_;
}

}  // namespace kelda::qt
