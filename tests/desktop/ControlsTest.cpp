// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The players' own keys: chosen in the Controls dialog with real key
// presses, heard by the game as the usual game keys, kept across starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/KeyCodes.h"
#include "platform/desktop/dialogs/ControlsDialog.h"
#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/input/NativeKeys.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/HostInWindow.h"

namespace kelda::qt {
namespace {

constexpr int kP1Left = 0, kP2Up = 7, kP2Fire = 9;

// Clicks a game key's button and presses `key` with `modifiers` on it.
void Choose(ControlsDialog& dialog, int slot, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(dialog.Button(slot), Qt::LeftButton);
    ASSERT_TRUE(dialog.Button(slot)->Waiting());
    QTest::keyClick(dialog.Button(slot), key, modifiers);
}

TEST(KeyBindings, TheDefaultMapSendsWhatEveryKeySentBefore) {
    const KeyBindings defaults;
    for (int qtKey : {int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_Up), int(Qt::Key_Down),
                      int(Qt::Key_Control), int(Qt::Key_Space), int(Qt::Key_Shift), int(Qt::Key_Alt),
                      int(Qt::Key_Return), int(Qt::Key_Escape), int(Qt::Key_F11), int(Qt::Key_Tab), int(Qt::Key_5),
                      int(Qt::Key_A), int(Qt::Key_D), int(Qt::Key_Q), int(Qt::Key_S), int(Qt::Key_W), int(Qt::Key_Z)})
        // No scan code (offscreen), and every place of a keyboard; the
        // arrows, Ctrl and Space are never where the letters are.
        for (quint32 scan = 0; scan < 140; scan = scan == 0 ? 9 : scan + 1) {
            const bool letterRows = scan >= 24 && scan <= 58;
            if (letterRows && VirtualKeyCode(qtKey) != 0 && (qtKey < Qt::Key_A || qtKey > Qt::Key_Z)) continue;
            EXPECT_FALSE(defaults.Silenced(qtKey, scan)) << qtKey << " at " << scan;
            EXPECT_EQ(defaults.GameCode(qtKey, scan), VirtualKeyCode(qtKey, scan)) << qtKey << " at " << scan;
        }
}

TEST(KeyBindings, AMapReadBackWithABadOrSharedEntryIsTheDefaults) {
    struct Case {
        const char* player1Left;
        const char* player2Up;
        bool kept;
    };
    const Case cases[] = {
        {"44 74", "", true},             // J's place, and W as it came
        {"25 87", "44 74", true},        // W's place, once player 2's Up is on J
        {"0 74", "0 74", false},         // J twice
        {"25 87", "", false},            // W, still player 2's Up
        {"0 77", "", false},             // M, the desktop's
        {"44", "", false},
        {"J 74", "", false},
        {"0 0", "", false},
    };
    for (const Case& c : cases) {
        std::array<QString, KeyBindings::kCount> texts;
        texts[kP1Left] = QString::fromLatin1(c.player1Left);
        texts[kP2Up] = QString::fromLatin1(c.player2Up);
        KeyBindings bindings;
        bindings.Set(kP2Fire, {0, Qt::Key_B});  // what was there before goes either way
        bindings.Load(texts);
        EXPECT_EQ(bindings.Key(kP2Fire), KeyBindings::Default(kP2Fire));
        EXPECT_EQ(bindings.Key(kP1Left) != KeyBindings::Default(kP1Left), c.kept) << c.player1Left;
    }
}

TEST(ControlsDialog, TakenAndDesktopKeysAreRefusedWithAWordWhy) {
    KeyBindings bindings;
    ControlsDialog dialog(nullptr, bindings);
    int changes = 0;
    QObject::connect(&dialog, &ControlsDialog::Changed, [&] { ++changes; });
    dialog.show();
    struct Refused {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* why;
    };
    const Refused refused[] = {
        {Qt::Key_W, Qt::NoModifier, "player 2's Up"},
        {Qt::Key_Space, Qt::NoModifier, "player 2's Fire"},
        {Qt::Key_Right, Qt::NoModifier, "player 1's Right"},
        {Qt::Key_F2, Qt::NoModifier, "F2 pauses"},
        {Qt::Key_F5, Qt::NoModifier, "F5 starts a new game"},
        {Qt::Key_F11, Qt::NoModifier, "F11 gives"},
        {Qt::Key_F12, Qt::NoModifier, "F12 opens the Controls"},
        {Qt::Key_Escape, Qt::NoModifier, "Esc ends the game"},
        {Qt::Key_M, Qt::NoModifier, "M mutes"},
        {Qt::Key_Return, Qt::AltModifier, "Alt+Enter switches fullscreen"},
        {Qt::Key_Enter, Qt::NoModifier, "Alt+Enter switches fullscreen"},
        {Qt::Key_BracketLeft, Qt::NoModifier, "music's volume"},
        {Qt::Key_BracketRight, Qt::NoModifier, "music's volume"},
        {Qt::Key_Minus, Qt::NoModifier, "effects' volume"},
        {Qt::Key_Equal, Qt::NoModifier, "effects' volume"},
    };
    for (const Refused& r : refused) {
        ASSERT_NO_FATAL_FAILURE(Choose(dialog, kP1Left, r.key, r.modifiers));
        EXPECT_TRUE(dialog.Message()->text().contains(QLatin1String(r.why))) << qPrintable(dialog.Message()->text());
        EXPECT_EQ(bindings.Key(kP1Left), KeyBindings::Default(kP1Left)) << r.why;
        EXPECT_TRUE(dialog.Button(kP1Left)->Waiting()) << r.why;
        EXPECT_TRUE(dialog.isVisible()) << r.why;  // neither Esc nor Enter closes it while it waits
        QTest::mouseClick(dialog.Button(kP1Left), Qt::LeftButton);  // stops waiting
    }
    EXPECT_EQ(changes, 0);
    // Player 2 may not take player 1's Ctrl either, though player 1 may take its right-hand one.
    ASSERT_NO_FATAL_FAILURE(Choose(dialog, kP2Fire, Qt::Key_Control));
    EXPECT_TRUE(dialog.Message()->text().contains(QLatin1String("player 1's Fire")));
}

// AZERTY prints ^ and $ where US has [ and ], QWERTZ sharp s where US has -:
// still the volume keys. QWERTZ's [ (AltGr and 8) is another key.
TEST(KeyBindings, TheVolumeKeysAreTakenByTheirPlace) {
    KeyBindings bindings;
    EXPECT_TRUE(bindings.Refusal(kP1Left, {34, Qt::Key_Dead_Circumflex}).contains("music's volume"));
    EXPECT_TRUE(bindings.Refusal(kP1Left, {35, Qt::Key_Dollar}).contains("music's volume"));
    EXPECT_TRUE(bindings.Refusal(kP1Left, {20, Qt::Key_ssharp}).contains("effects' volume"));
    EXPECT_TRUE(bindings.Refusal(kP1Left, {21, Qt::Key_Dead_Acute}).contains("effects' volume"));
    EXPECT_TRUE(bindings.Refusal(kP1Left, {17, Qt::Key_8}).isEmpty());
}

TEST(ControlsDialog, ResetPutsBackEveryDefaultKey) {
    KeyBindings bindings;
    ControlsDialog dialog(nullptr, bindings);
    int changes = 0;
    QObject::connect(&dialog, &ControlsDialog::Changed, [&] { ++changes; });
    dialog.show();
    ASSERT_NO_FATAL_FAILURE(Choose(dialog, kP1Left, Qt::Key_J));
    ASSERT_NO_FATAL_FAILURE(Choose(dialog, kP2Fire, Qt::Key_Tab));
    EXPECT_EQ(bindings.Key(kP1Left), (PhysicalKey{0, Qt::Key_J}));
    EXPECT_EQ(bindings.Key(kP2Fire), (PhysicalKey{0, Qt::Key_Tab}));
    EXPECT_EQ(dialog.Button(kP1Left)->text().toStdString(), "J");
    EXPECT_EQ(changes, 2);

    QTest::mouseClick(dialog.ResetButton(), Qt::LeftButton);
    for (int slot = 0; slot < KeyBindings::kCount; ++slot)
        EXPECT_EQ(bindings.Key(slot), KeyBindings::Default(slot)) << slot;
    EXPECT_EQ(dialog.Button(kP1Left)->text().toStdString(), "Left");
    EXPECT_EQ(changes, 3);
}

struct Controls : HostInWindow {
    // Player 1's Left on J and player 2's Up on K, chosen in the dialog.
    void MoveKeys() {
        std::unique_ptr<ControlsDialog> dialog = host->MakeControlsDialog();
        dialog->show();
        ASSERT_NO_FATAL_FAILURE(Choose(*dialog, kP1Left, Qt::Key_J));
        ASSERT_NO_FATAL_FAILURE(Choose(*dialog, kP2Up, Qt::Key_K));
        dialog->close();
    }
    void NewGame() {
        QApplication::setActiveWindow(&host->Window());
        QTest::keyClick(&host->Window(), Qt::Key_F2);  // from the title picture into a game
    }
    GameState& Gs() { return host->GameObject().gs; }
    QWidget* Field() { return host->Window().PlayfieldWidget(); }
};

TEST_F(Controls, AMovedKeyFliesAsTheUsualKeyAndTheOldOneSendsNothing) {
    const QString recording = config.filePath(QStringLiteral("game.kelda"));
    Start({.record = recording});
    ASSERT_NO_FATAL_FAILURE(MoveKeys());
    NewGame();
    QFile written(recording);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    written.readAll();

    QTest::keyPress(Field(), Qt::Key_J);
    EXPECT_EQ(Gs().HoldLeft, 1);
    QTest::keyRelease(Field(), Qt::Key_J);
    EXPECT_EQ(Gs().HoldLeft, 0);
    EXPECT_EQ(written.readAll().toStdString(), "keydown 37\nkeypress 106\nkeyup 37\n");

    // The arrow and W are silent, not even a typed "w"; A flies as before.
    QTest::keyPress(Field(), Qt::Key_Left);
    EXPECT_EQ(Gs().HoldLeft, 0);
    QTest::keyRelease(Field(), Qt::Key_Left);
    QTest::keyClick(Field(), Qt::Key_W);
    EXPECT_EQ(Gs().HoldW, 0);
    QTest::keyPress(Field(), Qt::Key_A);
    EXPECT_EQ(Gs().HoldA, 1);
    QTest::keyRelease(Field(), Qt::Key_A);
    EXPECT_EQ(written.readAll().toStdString(), "keydown 65\nkeypress 97\nkeyup 65\n");
}

TEST_F(Controls, TheChosenKeysAreKeptForTheNextStart) {
    Start();
    ASSERT_NO_FATAL_FAILURE(MoveKeys());
    QFile file(config.filePath(QStringLiteral("KELDA/KELDA.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[DESKTOP]"));

    Start();
    NewGame();
    QTest::keyPress(Field(), Qt::Key_J);
    EXPECT_EQ(Gs().HoldLeft, 1);
    QTest::keyRelease(Field(), Qt::Key_J);

    // Reset is kept too.
    QTest::mouseClick(host->MakeControlsDialog()->ResetButton(), Qt::LeftButton);
    Start();
    NewGame();
    QTest::keyPress(Field(), Qt::Key_J);
    EXPECT_EQ(Gs().HoldLeft, 0);
    QTest::keyPress(Field(), Qt::Key_Left);
    EXPECT_EQ(Gs().HoldLeft, 1);
}

}  // namespace
}  // namespace kelda::qt
