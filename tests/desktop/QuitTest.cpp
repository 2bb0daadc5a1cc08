// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Quitting costs the window no more than the frames the game drew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST(Quit, TheUnloadHandlersYieldsRepaintOnlyWhatWasDrawn) {
    QTemporaryDir config;
    UseConfigFolder(config.path());
    GameHost host(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)});
    host.SetExit([](int) {});
    ASSERT_TRUE(host.Start());
    QWidget* field = host.Window().PlayfieldWidget();
    QApplication::setActiveWindow(&host.Window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.Window()));
    QTest::keyClick(field, Qt::Key_F5);
    host.TimerEvent();  // a frame waiting to be shown

    PaintCounter counter;
    field->installEventFilter(&counter);
    QTest::keyClick(field, Qt::Key_Escape);
    field->removeEventFilter(&counter);
    EXPECT_TRUE(host.Ended());
    EXPECT_LE(counter.paints, 1);
}

}  // namespace
}  // namespace kelda::qt
