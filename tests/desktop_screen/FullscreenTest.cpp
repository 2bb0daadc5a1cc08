// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fullscreen on a 1920 x 1080 screen: the playfield at scale 2, centred on
// black under the menu bar; Alt+Enter gives the window back at its scale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"

namespace kelda::qt {
namespace {

// Starts the real game host in fullscreen, compares each pixel of the playfield with the game's
// own surface or black, then presses Alt+Enter twice to leave fullscreen and return. The asked
// scale is 3, which would need 1380 rows, so 2 has to be used both in fullscreen and in the
// window.
TEST(Fullscreen, OnA1920By1080ScreenPicksScale2CentredUnderTheMenuBar) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    QTemporaryDir config;
    // Set before the host exists, so that settings are looked for in the temporary folder and not
    // in the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    GameHost host(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)}, {.scale = 3, .fullscreen = true});
    host.SetExit([](int) {});
    ASSERT_TRUE(host.Start());
    MainWindow& window = host.Window();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Playfield* field = window.PlayfieldWidget();
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_TRUE(window.menuBar()->isVisible());
    const int menu = window.menuBar()->height();
    ASSERT_EQ(field->geometry(), QRect(0, menu, 1920, 1080 - menu));

    // Both images get the same format, with alpha always full, so whole pixel values can be
    // compared, black included.
    QImage shown = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage surface = host.Platform().SurfaceImage().convertToFormat(QImage::Format_RGB32);
    // In the field's own coordinates, so the menu only shortens the height: 1268 x 920 is 634 x
    // 460 doubled, and 326 is (1920 - 1268) / 2.
    const QRect target(326, (1080 - menu - 920) / 2, 1268, 920);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            // Halving maps two columns to one: 326 and 327 give 0, and the last, 1593, gives 633.
            QRgb want = target.contains(x, y) ? surface.pixel((x - target.x()) / 2, (y - target.y()) / 2)
                                              : qRgb(0, 0, 0);
            ASSERT_EQ(shown.pixel(x, y), want) << x << "," << y;
        }

    QTest::keyClick(field, Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(field->size(), QSize(634, 460) * 2);  // 3 does not fit this screen
    // And in again.
    QTest::keyClick(field, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(window.isFullScreen());
}

}  // namespace
}  // namespace kelda::qt
