// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Held keys: let go whenever the window stops receiving keys, and never an
// answer to a box that opened while they were down.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "WhenOpen.h"
#include "platform/desktop/dialogs/GameSpeedDialog.h"
#include "form/Form1.h"
#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/logic/HeldKeys.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

// --- The bookkeeping ----------------------------------------------------------

TEST(HeldKeys, AKeyIsDownWhileAnySourceHoldsIt) {
    constexpr HeldKeys::Source pad = 1;
    HeldKeys keys;
    EXPECT_TRUE(keys.Press(HeldKeys::kKeyboard, 39));
    EXPECT_FALSE(keys.Press(HeldKeys::kKeyboard, 39));  // a repeat
    EXPECT_FALSE(keys.Press(pad, 39));
    EXPECT_FALSE(keys.Release(HeldKeys::kKeyboard, 39));  // the pad still holds it
    EXPECT_TRUE(keys.IsDown(39));
    EXPECT_FALSE(keys.Release(HeldKeys::kKeyboard, 39));  // the keyboard let go already
    EXPECT_TRUE(keys.Release(pad, 39));
    EXPECT_FALSE(keys.IsDown(39));
    EXPECT_FALSE(keys.Release(pad, 39));
    EXPECT_FALSE(keys.Release(HeldKeys::kKeyboard, 17));  // never down
}

TEST(HeldKeys, LettingGoGivesTheKeysNowUpInTheOrderTheyWentDown) {
    constexpr HeldKeys::Source pad = 1;
    HeldKeys keys;
    keys.Press(HeldKeys::kKeyboard, 17);
    keys.Press(pad, 37);
    keys.Press(HeldKeys::kKeyboard, 32);
    keys.Press(pad, 17);
    keys.Press(HeldKeys::kKeyboard, 37);
    keys.Press(HeldKeys::kKeyboard, 17);  // a repeat keeps the key's place
    EXPECT_EQ(keys.ReleaseSource(pad), std::vector<int>{});  // the keyboard holds both
    keys.Press(pad, 40);
    keys.Release(HeldKeys::kKeyboard, 37);
    EXPECT_EQ(keys.ReleaseSource(pad), std::vector<int>{40});
    keys.Press(pad, 38);
    EXPECT_EQ(keys.ReleaseAll(), (std::vector<int>{17, 32, 38}));
    EXPECT_EQ(keys.ReleaseAll(), std::vector<int>{});
    EXPECT_TRUE(keys.Press(HeldKeys::kKeyboard, 17));  // down again from its next press
}

// --- In the real window --------------------------------------------------------

void SendKey(QWidget* to, QEvent::Type type, int key, bool autoRepeat = false,
             const QString& text = QString()) {
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}

// A key held down on X11: each repeat comes as a release and a press, both
// marked as repeats.
void Repeat(QWidget* to, int key, int times, const QString& text = QString()) {
    for (int i = 0; i < times; ++i) {
        SendKey(to, QEvent::KeyRelease, key, true, text);
        SendKey(to, QEvent::KeyPress, key, true, text);
    }
}

// The widget of the open box that has the focus, once the box has it.
QWidget* KeyTarget() {
    QWidget* box = QApplication::activeModalWidget();
    QWidget* focus = QApplication::focusWidget();
    return box && box->isActiveWindow() && box->isAncestorOf(focus) ? focus : nullptr;
}

struct HeldKeysInWindow : ::testing::Test {
    QTemporaryDir config;
    std::unique_ptr<GameHost> host;

    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        UseConfigFolder(config.path());
        host = std::make_unique<GameHost>(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)});
        host->SetExit([](int) {});
        ASSERT_TRUE(host->Start());
        QApplication::setActiveWindow(&host->Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host->Window()));
        QTest::keyClick(Field(), Qt::Key_F2);  // play
        ASSERT_TRUE(host->Platform().TimerEnabled());
    }
    void TearDown() override { host.reset(); }

    Game& G() { return host->GameObject(); }
    QWidget* Field() { return host->Window().PlayfieldWidget(); }
};

TEST_F(HeldKeysInWindow, AKeyHeldWhenTheWindowLosesTheKeysIsLetGo) {
    struct Case {
        const char* what;
        std::function<void(HeldKeysInWindow&)> lose, regain;
    };
    QWidget other;
    const Case cases[] = {
        {"another window",
         [&](HeldKeysInWindow&) {
             other.show();
             QApplication::setActiveWindow(&other);
             ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }));
         },
         [](HeldKeysInWindow& t) {
             QApplication::setActiveWindow(&t.host->Window());
             ASSERT_TRUE(QTest::qWaitFor([&] { return t.host->Window().isActiveWindow(); }));
         }},
        {"a menu",
         [](HeldKeysInWindow& t) {
             QMenu* game = t.host->Window().menuBar()->actions().first()->menu();
             game->popup(t.host->Window().pos());
             ASSERT_TRUE(QTest::qWaitFor([&] { return game->isVisible(); }));
         },
         [](HeldKeysInWindow& t) {
             t.host->Window().menuBar()->actions().first()->menu()->close();
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == t.Field(); }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::keyPress(Field(), Qt::Key_Right);
        ASSERT_EQ(G().gs.HoldRight, 1);
        c.lose(*this);
        EXPECT_EQ(G().gs.HoldRight, 0);
        c.regain(*this);

        // Its release comes back late, or a key pressed elsewhere is let go
        // here: no key-up reaches the game for a key that is not down.
        G().gs.HoldLeft = 1;  // would be cleared by a key-up of Left
        QTest::keyRelease(Field(), Qt::Key_Left);
        QTest::keyRelease(Field(), Qt::Key_Right);
        EXPECT_EQ(G().gs.HoldLeft, 1);
        G().gs.HoldLeft = 0;

        // Still held: the next repeat makes it held again, the release lets go.
        SendKey(Field(), QEvent::KeyPress, Qt::Key_Right, true);
        EXPECT_EQ(G().gs.HoldRight, 1);
        QTest::keyRelease(Field(), Qt::Key_Right);
        EXPECT_EQ(G().gs.HoldRight, 0);
    }
}

TEST_F(HeldKeysInWindow, ABoxOpenedByAMenuItemLetsGoOfTheHeldKeysWhenItCloses) {
    QTest::keyPress(Field(), Qt::Key_Left);
    int holdInside = -1;
    WhenOpen([&](QWidget* box) {
        holdInside = G().gs.HoldLeft;  // no key handler runs inside the item's
        QTest::keyRelease(box, Qt::Key_Left);
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    host->Window().Action(MenuItem::mnuHS)->trigger();
    EXPECT_EQ(holdInside, 1);
    EXPECT_EQ(G().gs.HoldLeft, 0);
}

TEST_F(HeldKeysInWindow, ABoxATickOpensLetsGoOfTheHeldKeysBeforeTheNextTick) {
    QTest::keyPress(Field(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(Field(), Qt::Key_Up, Qt::ControlModifier);
    G().gs.Score1 = 31;  // "Next Level!"
    int ctrlInside = -1;
    WhenOpen([&](QWidget* box) {
        ctrlInside = G().gs.HoldCtrl;
        QTest::keyRelease(box, Qt::Key_Control);
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    host->TimerEvent();
    ASSERT_EQ(G().form1.flag, 1);
    EXPECT_EQ(ctrlInside, 1);
    EXPECT_EQ(G().gs.HoldCtrl, 0);
    EXPECT_EQ(G().gs.HoldUp, 0);
    // The release the box took does not reach the game afterwards either.
    G().gs.HoldCtrl = 1;
    QTest::keyRelease(Field(), Qt::Key_Control);
    EXPECT_EQ(G().gs.HoldCtrl, 1);
}

// The box let go of the key, but the player still holds it: its repeats,
// held back from the box, fly the plane again once the box has closed.
TEST_F(HeldKeysInWindow, AKeyHeldThroughABoxMovesThePlaneAgainByItsRepeats) {
    struct Case {
        const char* what;
        std::function<void(HeldKeysInWindow&)> open;
    };
    const Case cases[] = {
        {"a menu item's box", [](HeldKeysInWindow& t) { t.host->Window().Action(MenuItem::mnuHS)->trigger(); }},
        {"a tick's box",
         [](HeldKeysInWindow& t) {
             t.G().gs.Score1 = 31;  // "Next Level!"
             t.G().form1.flag = 0;
             t.host->TimerEvent();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::keyPress(Field(), Qt::Key_Right);
        ASSERT_EQ(G().gs.HoldRight, 1);
        bool stayedOpen = false;
        WhenOpen([&](QWidget* box) {
            Repeat(box, Qt::Key_Right, 3);
            stayedOpen = box->isVisible();
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        c.open(*this);
        ASSERT_TRUE(stayedOpen);
        EXPECT_EQ(G().gs.HoldRight, 0);

        Repeat(Field(), Qt::Key_Right, 1);
        EXPECT_EQ(G().gs.HoldRight, 1);
        G().gs.Plane1X = 300;
        host->TimerEvent();
        EXPECT_GT(G().gs.Plane1X, 300);
        QTest::keyRelease(Field(), Qt::Key_Right);
        EXPECT_EQ(G().gs.HoldRight, 0);
    }
}

TEST_F(HeldKeysInWindow, BoxesActOnlyOnKeysPressedAfterTheyOpened) {
    QTest::keyPress(Field(), Qt::Key_Space, Qt::NoModifier);
    ASSERT_EQ(G().gs.HoldSpace, 1);
    G().gs.Score1 = 5;  // a place in the empty table for player 1
    G().gs.Life1 = 0;
    G().gs.Life2 = 0;

    std::vector<QString> seen;
    bool gameOverStayedOpen = false;
    QString nameAfterRepeats, nameAfterBackspace, table;
    QTimer answerer;
    // A box just answered can still be up for a moment; it is answered once.
    QPointer<QWidget> answered;
    answerer.callOnTimeout([&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || !KeyTarget() || box == answered) return;
        answered = box;
        if (auto* input = qobject_cast<QInputDialog*>(box)) {
            seen.push_back(QStringLiteral("name"));
            Repeat(KeyTarget(), Qt::Key_Space, 30, QStringLiteral(" "));
            nameAfterRepeats = input->textValue();
            QTest::keyClicks(KeyTarget(), QStringLiteral("ACE"));
            QTest::keyPress(KeyTarget(), Qt::Key_Backspace);
            Repeat(KeyTarget(), Qt::Key_Backspace, 1);  // held here: its repeats work
            QTest::keyRelease(KeyTarget(), Qt::Key_Backspace);
            nameAfterBackspace = input->textValue();
            QTest::keyRelease(KeyTarget(), Qt::Key_Space);  // let go at last: fresh presses count
            QTest::keyClick(KeyTarget(), Qt::Key_Space);
            QTest::keyClick(KeyTarget(), Qt::Key_B);
            QTest::keyClick(KeyTarget(), Qt::Key_Return);
            return;
        }
        auto* message = qobject_cast<QMessageBox*>(box);
        seen.push_back(message->text().section(QLatin1Char('\n'), 0, 0));
        if (seen.back() == QStringLiteral("HIGH SCORE")) table = message->text();
        if (seen.back() == QStringLiteral("GAME OVER")) {
            Repeat(KeyTarget(), Qt::Key_Space, 30, QStringLiteral(" "));
            gameOverStayedOpen = box->isVisible();
            QTest::keyClick(KeyTarget(), Qt::Key_Return);  // a fresh press answers it
        } else if (QAbstractButton* yes = message->button(QMessageBox::Yes)) {
            yes->click();
        } else {
            QTest::keyClick(KeyTarget(), Qt::Key_Return);
        }
    });
    answerer.start(0);
    QTimer::singleShot(0, [&] { host->TimerEvent(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 4; }, 10000));
    answerer.stop();

    EXPECT_EQ(seen, (std::vector<QString>{"GAME OVER", "name", "HIGH SCORE", "PLAY KELDA GAME"}));
    EXPECT_TRUE(gameOverStayedOpen);
    EXPECT_EQ(nameAfterRepeats, QString());
    EXPECT_EQ(nameAfterBackspace, QStringLiteral("A"));
    EXPECT_TRUE(table.contains(QStringLiteral("\n-> A b - 00005\n"))) << table.toStdString();
}

TEST_F(HeldKeysInWindow, TheSpeedDialogIgnoresAnArrowHeldWhenItOpensButNotOneHeldInIt) {
    QTest::keyPress(Field(), Qt::Key_Down);
    int afterHeldRepeats = -1, afterFreshRepeats = -1, start = -1;
    WhenOpen([&](QWidget* box) {
        auto* dialog = qobject_cast<GameSpeedDialog*>(box);
        ASSERT_NE(dialog, nullptr);
        QWidget* bar = dialog->VScroll1();
        start = dialog->value();
        Repeat(bar, Qt::Key_Down, 5);
        QTest::keyRelease(bar, Qt::Key_Down);
        afterHeldRepeats = dialog->value();
        QTest::keyPress(bar, Qt::Key_Down);
        Repeat(bar, Qt::Key_Down, 3);
        QTest::keyRelease(bar, Qt::Key_Down);
        afterFreshRepeats = dialog->value();
        dialog->Command1()->click();
    });
    host->Window().Action(MenuItem::mnuGS)->trigger();
    EXPECT_EQ(afterHeldRepeats, start);
    EXPECT_EQ(afterFreshRepeats, start + 4);
    EXPECT_EQ(G().gs.HoldDown, 0);
}

}  // namespace
}  // namespace kelda::qt
