// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// --scale on a 1920 x 1080 screen: a scale the screen cannot hold gives way
// to the largest that it can, and says so; at the screen's device-pixel
// ratio (run again under QT_SCALE_FACTOR 1.25 and 1.5) each game pixel is a
// whole block and the playfield fills the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"

namespace kelda::qt {
namespace {

struct Scaled : ::testing::Test {
    QTemporaryDir config;
    std::unique_ptr<GameHost> host;

    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    }
    // Starts the game at --scale `scale`; what it wrote on the standard error.
    std::string Start(int scale) {
        host.reset();  // one sound device at a time
        ::testing::internal::CaptureStderr();
        host = std::make_unique<GameHost>(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)},
                                          LaunchOptions{.scale = scale});
        host->SetExit([](int) {});
        const bool started = host->Start();
        std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(started);
        return errors;
    }
    Playfield* Field() { return host->Window().PlayfieldWidget(); }
};

TEST_F(Scaled, AScaleTooBigForTheScreenTakesTheLargestThatFitsAndSaysSo) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    struct Case {
        int asked, used;
        const char* said;
    };
    const Case cases[] = {
        {1, 1, ""},
        {2, 2, ""},
        {3, 2, "kelda: --scale 3 does not fit this screen; using 2\n"},
        {8, 2, "kelda: --scale 8 does not fit this screen; using 2\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Start(c.asked), c.said) << c.asked;
        EXPECT_EQ(Field()->size(), QSize(634, 460) * c.used) << c.asked;
        const QRect area = host->Window().screen()->availableGeometry();
        EXPECT_TRUE(area.contains(host->Window().frameGeometry())) << c.asked;
    }
}

TEST_F(Scaled, EachGamePixelIsAWholeBlockAndThePlayfieldFillsTheWindow) {
    Start(1);
    const qreal ratio = Field()->devicePixelRatioF();
    for (int scale = 1; scale <= host->Window().LargestScaleThatFits(); ++scale) {
        SCOPED_TRACE(::testing::Message() << "ratio " << ratio << ", scale " << scale);
        host->Window().SetScale(scale);
        const int block = std::max(1, static_cast<int>(std::lround(ratio * scale)));
        const QImage shown = Field()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage surface = host->Platform().SurfaceImage().convertToFormat(QImage::Format_RGB32);
        // No black frame: at most a device pixel over the blocks.
        ASSERT_GE(shown.width(), 634 * block);
        ASSERT_GE(shown.height(), 460 * block);
        EXPECT_LE(shown.width() - 634 * block, 1);
        EXPECT_LE(shown.height() - 460 * block, 1);
        int wrong = 0;
        for (int y = 0; y < 460 * block; ++y)
            for (int x = 0; x < 634 * block; ++x) wrong += shown.pixel(x, y) != surface.pixel(x / block, y / block);
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace kelda::qt
