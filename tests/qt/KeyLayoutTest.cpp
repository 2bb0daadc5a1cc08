// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Player 2's keys on a French keyboard, through the real window: the keys
// in the places of W, A, S and D fly the plane whatever they print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/GameHost.h"
#include "platform/qt/Playfield.h"

namespace kelda::qt {
namespace {

void SendNativeKey(QWidget* to, QEvent::Type type, Qt::Key key, quint32 scanCode, const QString& text) {
    QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0, text);
    QApplication::sendEvent(to, &event);
}

TEST(KeyLayout, AzertyKeysInTheUsPlacesOfWasdMovePlayer2) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    GameHost host(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)});
    host.SetExit([](int) {});
    ASSERT_TRUE(host.Start());
    QApplication::setActiveWindow(&host.Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.Window()));
    QTest::keyClick(&host.Window(), Qt::Key_F2);  // from the title picture into a game
    QWidget* field = host.Window().PlayfieldWidget();
    GameState& gs = host.GameObject().gs;

    struct Press {
        Qt::Key key;  // what AZERTY prints on the key
        quint32 scanCode;
        const char* text;
        int16 GameState::*hold;
    };
    const Press presses[] = {
        {Qt::Key_Z, 25, "z", &GameState::HoldW},
        {Qt::Key_Q, 38, "q", &GameState::HoldA},
        {Qt::Key_S, 39, "s", &GameState::HoldS},
        {Qt::Key_D, 40, "d", &GameState::HoldD},
    };
    for (const Press& p : presses) {
        SendNativeKey(field, QEvent::KeyPress, p.key, p.scanCode, p.text);
        EXPECT_EQ(gs.*p.hold, 1) << p.text;
    }
    // AZERTY's own A and W sit where Q and Z are: they fly nothing.
    SendNativeKey(field, QEvent::KeyRelease, Qt::Key_Q, 38, "q");
    SendNativeKey(field, QEvent::KeyPress, Qt::Key_A, 24, "a");
    SendNativeKey(field, QEvent::KeyPress, Qt::Key_W, 52, "w");
    EXPECT_EQ(gs.HoldA, 0);
    for (const Press& p : presses) {
        SendNativeKey(field, QEvent::KeyRelease, p.key, p.scanCode, p.text);
        EXPECT_EQ(gs.*p.hold, 0) << p.text;
    }
}

}  // namespace
}  // namespace kelda::qt
