// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The playfield shown bigger: whole blocks of device pixels per game pixel,
// centred on black, in the window at --scale N and on screens of fractional
// pixel ratios.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/desktop/window/CrispScale.h"
#include "platform/desktop/window/FittingScale.h"
#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

TEST(CrispScale, TheLargestWholeFactorThatFitsCentred) {
    struct Case {
        QSize area;
        int factor;
        QRect target;
    };
    const QSize game(634, 460);
    const Case cases[] = {
        {{634, 460}, 1, {0, 0, 634, 460}},
        {{1268, 920}, 2, {0, 0, 1268, 920}},
        {{1920, 1050}, 2, {326, 65, 1268, 920}},  // 1920 x 1080 less a menu bar
        {{3840, 2130}, 4, {652, 145, 2536, 1840}},
        {{792, 575}, 1, {79, 57, 634, 460}},      // scale 1 at 1.25 device pixels a unit
        {{951, 690}, 1, {158, 115, 634, 460}},    // at 1.5
        {{1902, 1380}, 3, {0, 0, 1902, 1380}},    // scale 2 at 1.5
        {{1901, 1000}, 2, {316, 40, 1268, 920}},  // the narrower side decides
        {{600, 400}, 1, {-17, -30, 634, 460}},    // too small: never below one pixel
    };
    for (const Case& c : cases) {
        CrispPlacement place = PlaceCrisp(c.area, game);
        EXPECT_EQ(place.factor, c.factor) << c.area.width() << "x" << c.area.height();
        EXPECT_EQ(place.target, c.target) << c.area.width() << "x" << c.area.height();
    }
}

TEST(CrispScale, AWindowedPlayfieldIsSizedToWholeBlocksAtAnyRatio) {
    const QSize game(634, 460);
    for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5})
        for (int scale = 1; scale <= 4; ++scale) {
            SCOPED_TRACE(::testing::Message() << ratio << " x" << scale);
            const int block = DevicePixelsPerPixel(ratio, scale);
            EXPECT_EQ(block, std::max(1, static_cast<int>(std::lround(ratio * scale))));
            // The device pixels Qt gives a widget of that many units.
            const QSize units = PlayfieldUnits(game, ratio, scale);
            const QSize device = (QSizeF(units) * ratio).toSize();
            const CrispPlacement place = PlaceCrisp(device, game);
            EXPECT_EQ(place.factor, block);
            // At most a device pixel over on either side: no black frame.
            EXPECT_LE(device.width() - game.width() * block, 1);
            EXPECT_LE(device.height() - game.height() * block, 1);
        }
}

TEST(CrispScale, TheLargestScaleThatFitsCountsTheMenuBarAndFrame) {
    const QSize game(634, 460);
    struct Case {
        QSize area;
        QSize chrome;
        double ratio;
        int scale;
    };
    const Case cases[] = {
        {{1920, 1050}, {8, 60}, 1, 2},     // 3 would be 1440 tall
        {{800, 600}, {8, 60}, 1, 1},       // not even 1: still 1
        {{1902, 1440}, {0, 60}, 1, 3},     // exactly
        {{1902, 1439}, {0, 60}, 1, 2},     // a pixel short
        {{5120, 2880}, {8, 60}, 1, 6},
        {{20000, 20000}, {8, 60}, 1, 8},   // never past 8
        {{1536, 830}, {8, 60}, 1.25, 1},   // 1920 x 1080 at 125 %: scale 2 takes 3 blocks, 1104 tall
        {{1280, 690}, {8, 60}, 1.5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LargestFittingScale(c.area, game, c.chrome, c.ratio), c.scale)
            << c.area.width() << "x" << c.area.height() << " at " << c.ratio;
}

// Every pixel of `shown` inside `target` is the surface's pixel under it,
// `factor` times repeated; every pixel outside it is black.
::testing::AssertionResult ShowsCrisply(const QImage& shown, const QImage& surface, QRect target,
                                        int factor) {
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = surface.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            QRgb want = qRgb(0, 0, 0);
            if (target.contains(x, y))
                want = b.pixel((x - target.x()) / factor, (y - target.y()) / factor);
            if (row[x] != want)
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << std::hex << row[x] << ", not " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

struct Shown : ::testing::Test {
    QTemporaryDir config;
    std::unique_ptr<GameHost> host;

    void Start(LaunchOptions launch) {
        ASSERT_TRUE(config.isValid());
        UseConfigFolder(config.path());
        host.reset();  // one sound device at a time
        host = std::make_unique<GameHost>(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)}, launch);
        host->SetExit([](int) {});
        ASSERT_TRUE(host->Start());  // shows the title picture
    }
    Playfield* Field() { return host->Window().PlayfieldWidget(); }
    const QImage& Surface() { return host->Platform().SurfaceImage(); }
    // The playfield rendered onto a device of `ratio` device pixels a unit.
    QImage Render(qreal ratio) {
        QImage image((QSizeF(Field()->size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        Field()->render(&image);
        image.setDevicePixelRatio(1);
        return image;
    }
};

TEST_F(Shown, AtScale2And3EveryGamePixelIsASquareBlock) {
    for (int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        Start({});
        host->Window().SetScale(scale);  // past what the test's screen holds
        EXPECT_EQ(Field()->size(), QSize(634, 460) * scale);
        EXPECT_TRUE(ShowsCrisply(Render(1), Surface(), QRect(0, 0, 634 * scale, 460 * scale), scale));
    }
}

TEST_F(Shown, FractionalPixelRatiosGetWholeBlocksAndABlackBorder) {
    Start({});
    struct Case {
        qreal ratio;
        int factor;
    };
    for (const Case& c : {Case{1.25, 1}, Case{1.5, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.ratio);
        QImage shown = Render(c.ratio);
        EXPECT_TRUE(ShowsCrisply(shown, Surface(), PlaceCrisp(shown.size(), Surface().size()).target, c.factor));
    }
}

}  // namespace
}  // namespace kelda::qt
