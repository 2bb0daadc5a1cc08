// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/draw/PictureHolders.h"

#include <QPainter>

#include "platform/desktop/logic/ErrorLine.h"

namespace kelda::qt {

namespace {

// Odd holders are masks on a white ground, even ones images on a black one.
bool IsMask(int number) { return number % 2 == 1; }

QSize SpriteSize(int number) {
    auto holder = static_cast<Holder>(number);
    return QSize(HolderWidthOf(holder), HolderHeightOf(holder));
}

// Stands in for a sprite missing from the resources: a grey square that
// draws as a square, so a build without pictures still runs.
QImage Placeholder(int number) {
    QSize size = SpriteSize(number);
    QImage image(size, QImage::Format_RGB32);
    image.fill(IsMask(number) ? Qt::white : Qt::black);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size).adjusted(8, 8, -8, -8),
                     IsMask(number) ? Qt::black : Qt::gray);
    return image;
}

}  // namespace

QImage PictureHolders::SpriteImage(const QImage& loaded, QSize holder, bool maskGround) {
    QImage image(holder, QImage::Format_RGB32);
    image.fill(maskGround ? Qt::white : Qt::black);
    QPainter painter(&image);
    painter.drawImage(0, 0, loaded);
    return image;
}

PictureHolders::PictureHolders()
    : background_(kBackgroundHolderWidth, kBackgroundHolderHeight, QImage::Format_RGB32) {
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        QString name = QStringLiteral(":/sprites/Picture%1.png").arg(number);
        QImage loaded(name);
        if (loaded.isNull()) {
            ReportError(QStringLiteral("sprite %1 missing, drawing a placeholder").arg(name).toStdString());
            sprites_[i] = Placeholder(number);
        } else {
            sprites_[i] = SpriteImage(loaded, SpriteSize(number), IsMask(number));
        }
    }
    background_.fill(Qt::black);
}

const QImage& PictureHolders::Image(Holder h) const {
    if (h == Holder::Form3Picture1) return background_;
    return sprites_[static_cast<std::size_t>(h) - 1];
}

void PictureHolders::SetBackground(const QImage& picture) {
    background_.fill(Qt::black);
    QPainter painter(&background_);
    painter.drawImage(0, 0, picture);
}

}  // namespace kelda::qt
