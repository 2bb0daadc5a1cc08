// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game in its real main window, offscreen: menus, keys through Qt's own
// event path, ticks on the drawing surface, dialogs opened inside a tick and
// every way the program ends.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "form/Form1.h"
#include "WhenOpen.h"
#include "platform/desktop/time/DeadlineTimer.h"
#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

void ClickOk(QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); }

void SendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool autoRepeat = false, const QString& text = QString()) {
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}

struct Window : ::testing::Test {
    QTemporaryDir config;
    std::unique_ptr<GameHost> host;
    std::vector<int> exits;  // what the host asked of the event loop

    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        UseConfigFolder(config.path());
        host = MakeHost(QStringLiteral(KELDA_BUILD_DIR));
    }
    void TearDown() override { host.reset(); }

    // Outside a running event loop, leaving it would stay pending for the
    // next one; the host only records the request then.
    std::unique_ptr<GameHost> MakeHost(const QString& assets) {
        auto made = std::make_unique<GameHost>(QtPlatform::Options{assets});
        made->SetExit([this](int status) { exits.push_back(status); });
        return made;
    }
    void StartActive() {
        ASSERT_TRUE(host->Start());
        QApplication::setActiveWindow(&host->Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host->Window()));
    }
    // Runs the application's event loop from `first` until the program ends.
    int RunUntilEnd(std::function<void()> first) {
        host->SetExit(&QCoreApplication::exit);
        QTimer::singleShot(0, first);
        QTimer guard;  // against a hang only
        guard.callOnTimeout([] { QCoreApplication::exit(-99); });
        guard.start(60'000);
        return QApplication::exec();
    }

    Game& G() { return host->GameObject(); }
    QWidget* Field() { return host->Window().PlayfieldWidget(); }
    const QImage& Surface() { return host->Platform().SurfaceImage(); }
    QString Caption(MenuItem item) { return host->Window().Action(item)->text(); }
};

TEST_F(Window, HasItsCaptionMenusAndAFixedPlayfieldOf634By460) {
    StartActive();
    MainWindow& w = host->Window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("KELDA "));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Field()->size(), QSize(634, 460));
    EXPECT_EQ(Field()->geometry().top(), w.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(QApplication::focusWidget(), Field());

    std::vector<std::vector<QString>> menus;
    for (QAction* top : w.menuBar()->actions()) {
        std::vector<QString> items{top->text()};
        for (QAction* item : top->menu()->actions())
            items.push_back(item->isSeparator() ? QStringLiteral("-")
                                                : item->text() + QLatin1Char('|') + item->shortcut().toString());
        menus.push_back(items);
    }
    const std::vector<std::vector<QString>> expected = {
        {"Game", "New Game|F5", "Pause|F2", "-", "Game Speed...|", "HighScores|", "Clear HighScores|", "-", "Exit|"},
        {"Options", "Fullscreen|Alt+Return", "Scale|", "-", "Mute|M", "Music Volume|", "Effects Volume|", "-",
         "Pause When the Window Loses Focus|", "Controls…|F12", "-", "Desktop Keys|"},
        {"Help", "KeyBrings|", "-", "About|"},
    };
    EXPECT_EQ(menus, expected);
}

TEST_F(Window, OpensCentredOnTheScreenFrameIncluded) {
    StartActive();
    // The frame is drawn around the window only once it is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->Window().frameGeometry().size() != host->Window().size(); }));
    QRect area = host->Window().screen()->availableGeometry();
    QRect frame = host->Window().frameGeometry();
    EXPECT_NEAR(frame.left() - area.left(), area.right() - frame.right(), 1);
    EXPECT_NEAR(frame.top() - area.top(), area.bottom() - frame.bottom(), 1);
}

TEST_F(Window, WaitsOnTheStartUpPictureThenPlaysWithHeldKeysAndPauses) {
    StartActive();
    QImage startPicture(QStringLiteral(KELDA_BUILD_DIR "/KELDA.gif"));
    ASSERT_FALSE(startPicture.isNull());
    EXPECT_EQ(Surface().pixel(317, 230), startPicture.pixel(317, 230));
    EXPECT_FALSE(host->Platform().TimerEnabled());
    EXPECT_EQ(host->Platform().TimerInterval(), 1);

    // Waiting: a held arrow does nothing, nor do timer events.
    QTest::keyPress(Field(), Qt::Key_Left);
    host->TimerEvent();
    EXPECT_EQ(G().gs.HoldLeft, 0);
    EXPECT_EQ(G().gs.Ticks, 0);

    QTest::keyClick(&host->Window(), Qt::Key_F5);
    ASSERT_TRUE(host->Platform().TimerEnabled());
    // The key still held repeats: the repeated key-down registers it; the
    // releases X11 sends between repeats do not let go of it.
    SendKey(Field(), QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, true);
    SendKey(Field(), QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, true);
    SendKey(Field(), QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, true);
    EXPECT_EQ(G().gs.HoldLeft, 1);
    EXPECT_EQ(G().form1.AirFace, FaceLeft);

    host->TimerEvent();
    const GameState& s = G().gs;
    ASSERT_EQ(s.Ticks, 1);
    EXPECT_EQ(s.Plane1X, 275);
    EXPECT_EQ(s.BgOffset, 449);

    // The background, copied from row BgOffset of its holder, where nothing
    // else is drawn on the first tick.
    const QImage& bg = host->Platform().HolderImage(Holder::Form3Picture1);
    int wrong = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 400; x < 634; ++x) wrong += Surface().pixel(x, y) != bg.pixel(x, y + s.BgOffset);
    EXPECT_EQ(wrong, 0);

    // Player 1's plane, nose left, drawn as mask then image over the background.
    const QImage& mask = host->Platform().HolderImage(Holder::Picture11);
    const QImage& image = host->Platform().HolderImage(Holder::Picture12);
    wrong = 0;
    int covered = 0;
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 55; ++x) {
            QRgb under = bg.pixel(s.Plane1X + x, s.Plane1Y + y + s.BgOffset);
            QRgb drawn = (under & mask.pixel(x, y)) | image.pixel(x, y);
            wrong += Surface().pixel(s.Plane1X + x, s.Plane1Y + y) != drawn;
            covered += drawn != under;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(covered, 200);  // the plane is there to see

    // Status text in green at the top-left corner.
    int green = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) green += Surface().pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_GT(green, 20);

    // The window shows the surface.
    QImage shown = Field()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(s.Plane1X + 27, s.Plane1Y + 27), Surface().pixel(s.Plane1X + 27, s.Plane1Y + 27));
    EXPECT_EQ(shown.pixel(500, 200), Surface().pixel(500, 200));

    QTest::keyRelease(Field(), Qt::Key_Left);
    EXPECT_EQ(G().gs.HoldLeft, 0);

    QTest::keyClick(&host->Window(), Qt::Key_F2);
    EXPECT_EQ(Caption(MenuItem::mnupause), QStringLiteral("Resume"));
    EXPECT_FALSE(host->Platform().TimerEnabled());
    host->TimerEvent();
    EXPECT_EQ(G().gs.Ticks, 1);
    QTest::keyClick(&host->Window(), Qt::Key_F2);
    EXPECT_EQ(Caption(MenuItem::mnupause), QStringLiteral("Pause"));
    host->TimerEvent();
    EXPECT_EQ(G().gs.Ticks, 2);
    EXPECT_TRUE(exits.empty());
}

TEST_F(Window, EnterOnTheClearHighScoresQuestionKeepsTheTable) {
    StartActive();
    ASSERT_TRUE(host->Platform().WriteSetting("KELDA", "HSX", "1S", "42"));
    WhenOpen([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    host->Window().Action(MenuItem::mnuClear)->trigger();
    EXPECT_EQ(host->Platform().ReadSetting("KELDA", "HSX", "1S", ""), "42");
}

// Pure white pixels in the middle third of `image`, where the pause sign's
// words go.
int WhiteInTheMiddle(const QImage& image) {
    int white = 0;
    for (int y = image.height() / 3; y < image.height() * 2 / 3; ++y)
        for (int x = image.width() / 3; x < image.width() * 2 / 3; ++x) white += image.pixel(x, y) == qRgb(255, 255, 255);
    return white;
}

TEST_F(Window, ThePauseSignShowsOverTheFrozenFrameOnlyWhilePaused) {
    StartActive();
    auto shown = [&] { return Field()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // The title picture waits for a game: no pause.
    EXPECT_FALSE(host->Window().PlayfieldWidget()->PauseSignShown());
    EXPECT_EQ(shown(), Surface());

    QTest::keyClick(&host->Window(), Qt::Key_F5);
    host->TimerEvent();
    EXPECT_EQ(shown(), Surface());
    QTest::keyClick(&host->Window(), Qt::Key_F2);
    ASSERT_TRUE(host->Window().PlayfieldWidget()->PauseSignShown());
    const QImage frozen = Surface();
    const QImage paused = shown();
    EXPECT_GT(WhiteInTheMiddle(paused), WhiteInTheMiddle(frozen) + 100);
    EXPECT_EQ(Surface(), frozen);  // drawn over the frame, not into the game's surface
    // The corners stay the game's.
    EXPECT_EQ(paused.copy(0, 0, 100, 50), frozen.copy(0, 0, 100, 50));

    QTest::keyClick(&host->Window(), Qt::Key_F2);
    EXPECT_FALSE(host->Window().PlayfieldWidget()->PauseSignShown());
    EXPECT_EQ(shown(), Surface());
}

TEST_F(Window, LosingTheFocusToAnotherProgramPausesAGameInPlayOnly) {
    struct Case {
        const char* what;
        bool playing;
        const char* setting;  // the choice kept by an earlier run, null for none
        bool pauses;
    };
    const Case cases[] = {
        {"in play", true, nullptr, true},
        {"in play, kept on", true, "1", true},
        {"in play, kept off", true, "0", false},
        {"on the title picture", false, nullptr, false},
    };
    for (const Case& c : cases) {
        host.reset();
        QTemporaryDir fresh;
        UseConfigFolder(fresh.path());
        host = MakeHost(QStringLiteral(KELDA_BUILD_DIR));
        if (c.setting) {
            host->SetPauseOnFocusLoss(std::string(c.setting) == "1");
            host = MakeHost(QStringLiteral(KELDA_BUILD_DIR));
        }
        StartActive();
        if (c.playing) QTest::keyClick(&host->Window(), Qt::Key_F5);
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        EXPECT_EQ(host->Platform().TimerEnabled(), c.playing && !c.pauses) << c.what;
        EXPECT_EQ(Caption(MenuItem::mnupause), c.pauses ? QStringLiteral("Resume") : QStringLiteral("Pause"))
            << c.what;
        // Coming back does not resume: the player does.
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_EQ(host->Platform().TimerEnabled(), c.playing && !c.pauses) << c.what;
    }
    EXPECT_TRUE(host->PausesOnFocusLoss());  // on unless chosen off
}

TEST_F(Window, LosingTheFocusInsideAHandlerDoesNotPause) {
    StartActive();
    QTest::keyClick(&host->Window(), Qt::Key_F5);
    G().gs.Score1 = 31;  // the next tick changes the level and says so in a box
    WhenOpen([&](QWidget* box) {
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        ClickOk(box);
    });
    host->TimerEvent();
    EXPECT_TRUE(host->Platform().TimerEnabled());
    EXPECT_EQ(Caption(MenuItem::mnupause), QStringLiteral("Pause"));
}

TEST_F(Window, GameKeysReachTheGameAndNotTheMenuBar) {
    StartActive();
    QTest::keyClick(&host->Window(), Qt::Key_F2);
    // A lone Alt must not hand the arrows and Space to the menu bar.
    QTest::keyClick(Field(), Qt::Key_Alt);
    struct Press {
        int key;
        Qt::KeyboardModifiers modifiers;
        int16 GameState::*hold;
    };
    const Press presses[] = {
        {Qt::Key_Left, Qt::NoModifier, &GameState::HoldLeft},
        {Qt::Key_Down, Qt::NoModifier, &GameState::HoldDown},
        {Qt::Key_Space, Qt::NoModifier, &GameState::HoldSpace},
        {Qt::Key_Control, Qt::ControlModifier, &GameState::HoldCtrl},
        {Qt::Key_A, Qt::ShiftModifier, &GameState::HoldA},  // Shift changes nothing
        {Qt::Key_W, Qt::NoModifier, &GameState::HoldW},
    };
    for (const Press& p : presses) {
        QTest::keyPress(Field(), static_cast<Qt::Key>(p.key), p.modifiers);
        EXPECT_EQ(G().gs.*p.hold, 1) << p.key;
    }
    EXPECT_EQ(host->Window().menuBar()->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Field());
    for (const Press& p : presses) {
        QTest::keyRelease(Field(), static_cast<Qt::Key>(p.key), p.modifiers);
        EXPECT_EQ(G().gs.*p.hold, 0) << p.key;
    }
    QTest::keyClick(Field(), Qt::Key_F11);
    EXPECT_EQ(G().gs.Life1, 30.0);
}

TEST_F(Window, TimerEventsDuringATicksMessageBoxAreDropped) {
    StartActive();
    QTest::keyClick(&host->Window(), Qt::Key_F2);
    G().gs.Score1 = 31;  // the next tick changes the level and says so

    QString title, text;
    int ticksInside = -1;
    WhenOpen([&](QWidget* box) {
        title = box->windowTitle();
        text = qobject_cast<QMessageBox*>(box)->text();
        host->TimerEvent();
        host->TimerEvent();
        ticksInside = G().gs.Ticks;
        ClickOk(box);
    });
    host->TimerEvent();
    EXPECT_EQ(title, QStringLiteral("Kelda"));
    EXPECT_EQ(text, QStringLiteral("Next Level!"));
    EXPECT_EQ(ticksInside, 0);
    EXPECT_EQ(G().gs.Ticks, 1);
    EXPECT_EQ(G().form1.flag, 1);
    host->TimerEvent();
    EXPECT_EQ(G().gs.Ticks, 2);
}

TEST_F(Window, TheProgramEndsThroughItsUnloadHandlerWhateverClosesIt) {
    struct Case {
        const char* what;
        std::function<void(GameHost&)> close;
    };
    const Case cases[] = {
        {"Esc", [](GameHost& h) { QTest::keyClick(h.Window().PlayfieldWidget(), Qt::Key_Escape); }},
        {"Exit item", [](GameHost& h) { h.Window().Action(MenuItem::mnuExit)->trigger(); }},
        {"window manager", [](GameHost& h) { h.Window().close(); }},
    };
    for (const Case& c : cases) {
        host = MakeHost(QStringLiteral(KELDA_BUILD_DIR));
        StartActive();
        QTest::keyClick(&host->Window(), Qt::Key_F5);
        host->TimerEvent();
        int status = RunUntilEnd([&] { c.close(*host); });
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_TRUE(host->Ended()) << c.what;
        EXPECT_FALSE(host->Window().isVisible()) << c.what;
        EXPECT_EQ(G().music.MusicOpen, 0) << c.what;  // the unload handler closed the music
        // Nothing reaches the game any more.
        int ticks = G().gs.Ticks;
        host->TimerEvent();
        QTest::keyClick(Field(), Qt::Key_F11);
        EXPECT_EQ(G().gs.Ticks, ticks) << c.what;
        EXPECT_NE(G().gs.Life1, 30.0) << c.what;
    }
}

TEST_F(Window, TheTimerDrivesTheTickThroughTheEventLoopUntilPaused) {
    StartActive();
    QTest::keyClick(&host->Window(), Qt::Key_F5);
    ASSERT_TRUE(host->Platform().TimerEnabled());
    // Nobody calls the tick here but the timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return G().gs.Ticks >= 5; }, 10'000)) << G().gs.Ticks;
    QTest::keyClick(&host->Window(), Qt::Key_F2);
    ASSERT_FALSE(host->Platform().TimerEnabled());
    int paused = G().gs.Ticks;
    // Three periods on, on the game timer's own clock: any tick still due has come.
    bool later = false;
    DeadlineTimer witness([&] { later = true; });
    witness.StartAt(MonotonicNs() + 50'000'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, 10'000));
    EXPECT_EQ(G().gs.Ticks, paused);
}

// A fault inside a handler: here the music's hook throws when the sequencer's
// notification reaches it.
struct ThrowingHook : WindowProcedure {
    explicit ThrowingHook(bool standard) : standard(standard) {}
    long HandleMessage(unsigned, std::uintptr_t, std::intptr_t) override {
        if (standard) throw std::runtime_error("the hook broke");
        throw 42;
    }
    bool standard;
};

TEST_F(Window, AnUnexpectedExceptionInAHandlerEndsTheProgramWithStatus1AndAMessage) {
    for (bool standard : {true, false}) {
        host = MakeHost(QStringLiteral(KELDA_BUILD_DIR));
        exits.clear();
        StartActive();
        ThrowingHook hook(standard);
        host->Platform().SetWindowProc(&hook);
        testing::internal::CaptureStderr();
        QCoreApplication::postEvent(&host->Window(), new NotifyEvent(MCI_NOTIFY_SUCCESSFUL));
        QCoreApplication::processEvents();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exits, std::vector<int>{1}) << standard;
        EXPECT_TRUE(host->Ended());
        EXPECT_EQ(host->ExitStatus(), 1);
        EXPECT_NE(err.find(standard ? "kelda: unexpected error: the hook broke" : "kelda: unexpected error: an unknown"),
                  std::string::npos)
            << err;
        host->Platform().SetWindowProc(nullptr);
    }
}

TEST_F(Window, GameOverAnsweredNoEndsTheProgramOverTheFrameDrawnSoFar) {
    StartActive();
    QTest::keyClick(&host->Window(), Qt::Key_F5);
    G().gs.Life1 = 0;
    G().gs.Life2 = 0;

    std::vector<QString> seen;
    bool frameShown = false;
    // Answers each box of game over as it opens: OK, and No to playing again.
    QTimer answerer;
    answerer.callOnTimeout([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (seen.empty()) {
            // The background of this tick is on the window behind the first box.
            QImage shown = Field()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            frameShown = shown.pixel(600, 300) == Surface().pixel(600, 300) &&
                         Surface().pixel(600, 300) ==
                             host->Platform().HolderImage(Holder::Form3Picture1).pixel(600, 300 + 449);
        }
        seen.push_back(box->text().section(QLatin1Char('\n'), 0, 0));
        QAbstractButton* no = box->button(QMessageBox::No);
        (no ? no : box->button(QMessageBox::Ok))->click();
    });
    answerer.start(0);
    int status = RunUntilEnd([&] { host->TimerEvent(); });
    answerer.stop();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(frameShown);
    EXPECT_EQ(seen, (std::vector<QString>{"GAME OVER", "HIGH SCORE", "PLAY KELDA GAME"}));
    EXPECT_TRUE(host->Ended());
}

TEST_F(Window, AnEndWhileATicksBoxIsOpenUnwindsTheTick) {
    StartActive();
    QTest::keyClick(&host->Window(), Qt::Key_F2);
    G().gs.Score1 = 31;
    bool boxOpen = false;
    int status = RunUntilEnd([&] {
        WhenOpen([&](QWidget*) {
            boxOpen = true;
            host->Window().close();  // closed from outside while the box waits
        });
        host->TimerEvent();
    });
    EXPECT_TRUE(boxOpen);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(host->Ended());
    // The tick went no further than its box.
    EXPECT_EQ(G().form1.flag, 0);
    EXPECT_EQ(G().gs.Ticks, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Window, AMissingStartUpPictureEndsWithStatus1) {
    QTemporaryDir empty;
    host = MakeHost(empty.path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host->Start());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(host->ExitStatus(), 1);
    EXPECT_EQ(exits, std::vector<int>{1});
    EXPECT_NE(err.find("KELDA.gif"), std::string::npos) << err;
    EXPECT_FALSE(host->Window().isVisible());
}

TEST_F(Window, TheSequencersNotificationReachesTheCurrentWindowProcedure) {
    StartActive();
    struct Recorder : WindowProcedure {
        std::vector<std::pair<unsigned, std::uintptr_t>> messages;
        long HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) override {
            messages.emplace_back(message, wParam);
            return 0;
        }
    } recorder;
    WindowProcedure* music = host->Platform().SetWindowProc(&recorder);
    EXPECT_EQ(music, &G().music);  // start-up hooked the music in front of the window

    // Posted from another thread, as SDL's audio thread does.
    std::thread poster([&] { QCoreApplication::postEvent(&host->Window(), new NotifyEvent(MCI_NOTIFY_ABORTED)); });
    poster.join();
    EXPECT_TRUE(recorder.messages.empty());  // only once the event loop runs
    QCoreApplication::processEvents();
    using Message = std::pair<unsigned, std::uintptr_t>;
    EXPECT_EQ(recorder.messages, (std::vector<Message>{{MM_MCINOTIFY, MCI_NOTIFY_ABORTED}}));
    host->Platform().SetWindowProc(music);
}

}  // namespace
}  // namespace kelda::qt
