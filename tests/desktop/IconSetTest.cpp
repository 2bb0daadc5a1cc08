// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The icon set is one drawing: every PNG has its folder's size, and the
// scalable icon rendered at 256 pixels is the 256-pixel PNG.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>

namespace {

const QString kTheme = QStringLiteral(KELDA_SOURCE_DIR "/packaging/icons/hicolor");
const QString kName = QStringLiteral("kelda");  // installed under the application's id

TEST(IconSetTest, EachPngHasItsFoldersSize) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QImage icon(kTheme + QStringLiteral("/%1x%1/apps/").arg(size) + kName + ".png");
        ASSERT_FALSE(icon.isNull()) << size;
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    }
}

TEST(IconSetTest, ScalableIconDrawsTheSamePicture) {
    QSvgRenderer svg(kTheme + QStringLiteral("/scalable/apps/") + kName + ".svg");
    ASSERT_TRUE(svg.isValid());
    QImage drawn(256, 256, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
    }
    drawn = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage png = QImage(kTheme + QStringLiteral("/256x256/apps/") + kName + ".png").convertToFormat(QImage::Format_ARGB32);

    // Edges may be smoothed differently; the shapes and colours may not.
    long long differing = 0, covered = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            QRgb a = drawn.pixel(x, y), b = png.pixel(x, y);
            if (qAlpha(b) > 0) ++covered;
            int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) +
                    std::abs(qAlpha(a) - qAlpha(b));
            if (d > 48) ++differing;
        }
    EXPECT_GT(covered, 256 * 256 / 8);
    EXPECT_LT(differing, covered / 50) << differing << " of " << covered << " pixels differ";
}

}  // namespace
