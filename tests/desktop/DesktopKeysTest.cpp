// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's keys in the real window, offscreen: letters by their place
// on any layout, M for mute.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/HostInWindow.h"

namespace kelda::qt {
namespace {

struct DesktopKeys : HostInWindow {
    QWidget* Field() { return host->Window().PlayfieldWidget(); }
    GameState& Gs() { return host->GameObject().gs; }
    bool Muted() { return host->Platform().Sound().Muted(); }
    QByteArray SettingsFile() {
        QFile file(config.filePath("KELDA/KELDA.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void SendNativeKey(QWidget* to, QEvent::Type type, Qt::Key key, quint32 scanCode, const QString& text) {
    QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0, text);
    QApplication::sendEvent(to, &event);
}

TEST_F(DesktopKeys, AzertyKeysInTheUsPlacesOfWasdMovePlayer2) {
    Start();
    QTest::keyClick(&host->Window(), Qt::Key_F2);  // from the title picture into a game
    QWidget* field = Field();
    GameState& gs = Gs();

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

TEST_F(DesktopKeys, MTogglesAllSoundAndTheChoiceIsKeptInTheDesktopsOwnSection) {
    Start();
    EXPECT_FALSE(Muted());
    QTest::keyClick(Field(), Qt::Key_M);
    EXPECT_TRUE(Muted());
    QByteArray kept = SettingsFile();
    EXPECT_TRUE(kept.contains("[DESKTOP]\nMute=1")) << kept.toStdString();
    EXPECT_FALSE(kept.contains("[SPEED]") || kept.contains("[HSX]")) << kept.toStdString();

    // The next start comes up muted; M again turns sound on and keeps that.
    Start();
    EXPECT_TRUE(Muted());
    QTest::keyClick(Field(), Qt::Key_M);
    EXPECT_FALSE(Muted());
    EXPECT_TRUE(SettingsFile().contains("Mute=0"));

    // --mute starts muted and leaves what is kept alone.
    Start({.mute = true});
    EXPECT_TRUE(Muted());
    EXPECT_TRUE(SettingsFile().contains("Mute=0"));
}

}  // namespace
}  // namespace kelda::qt
