// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game played in the real window offscreen, with Qt's key events, is
// recorded; the recording replays to the same states tick by tick, plays
// back in the window to the same end without writing any setting, and a
// damaged recording is refused with the line named.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "platform/scripted/Scenario.h"
#include "platform/scripted/StateLine.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

std::vector<std::string> StateLines(const std::string& trace) {
    std::vector<std::string> states;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("state ", 0) == 0) states.push_back(line);
    return states;
}

// The first NAME=VALUE in which two state lines differ.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    for (std::string x, y; left >> x && right >> y;)
        if (x != y) return x + " / " + y;
    return a.size() == b.size() ? "" : "lengths";
}

std::string ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

void WriteText(const QString& path, const std::string& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

constexpr const char* kPastedName = "P\nclick mnuExit\n#\\n\r";

// Answers every box the game opens while the loop inside it runs: OK, a
// name typed or pasted into the name box, No to another game.
class BoxAnswerer {
public:
    BoxAnswerer() {
        timer_.callOnTimeout([this] { Answer(); });
        timer_.start(0);
    }
    QStringList seen;

private:
    void Answer() {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        if (auto* input = qobject_cast<QInputDialog*>(box)) {
            seen.push_back(QStringLiteral("name"));
            QLineEdit* field = input->findChild<QLineEdit*>();
            // The second player pastes a name that reads as directives.
            if (seen.count(QStringLiteral("name")) == 1) QTest::keyClicks(field, QStringLiteral("ACE"));
            else field->insert(QString::fromLatin1(kPastedName));
            QTest::keyClick(field, Qt::Key_Return);
        } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen.push_back(message->text().section(QLatin1Char('\n'), 0, 0));
            QAbstractButton* no = message->button(QMessageBox::No);
            (no ? no : message->button(QMessageBox::Ok))->click();
        }
    }
    QTimer timer_;
};

struct RecordPlay : ::testing::Test {
    QTemporaryDir config;  // the settings store of each run
    QTemporaryDir files;
    QString recording;

    void SetUp() override {
        ASSERT_TRUE(config.isValid() && files.isValid());
        UseConfigFolder(config.path());
        recording = files.filePath(QStringLiteral("game.kelda"));
    }
    static std::unique_ptr<GameHost> MakeHost(LaunchOptions launch, std::vector<int>& exits) {
        auto host = std::make_unique<GameHost>(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)}, launch);
        host->SetExit([&exits](int status) { exits.push_back(status); });
        return host;
    }
};

void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, bool repeat) {
    Qt::KeyboardModifiers modifiers = key == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier;
    QKeyEvent event(type, key, modifiers, QString(), repeat);
    QApplication::sendEvent(to, &event);
}

// Player 1 holds fire and flies under the lowest enemy; the tanks run dry
// after some 700 ticks, which ends the game.
struct Pilot {
    static constexpr int kDistance = 150;  // the enemies it aims at are that far ahead
    Qt::Key held = Qt::Key_unknown;

    void Steer(GameHost& host) {
        const GameState& s = host.GameObject().gs;
        const int16 xs[] = {s.Enemy1X, s.Enemy2X, s.Enemy3X, s.Enemy4X, s.Enemy5X, s.Enemy6X};
        const int16 ys[] = {s.Enemy1Y, s.Enemy2Y, s.Enemy3Y, s.Enemy4Y, s.Enemy5Y, s.Enemy6Y};
        int target = -1, lowest = -1000;
        for (int i = 0; i < 6; ++i)
            if (ys[i] > lowest && ys[i] < s.Plane1Y - kDistance && xs[i] > -50) lowest = ys[i], target = xs[i];
        Qt::Key want = target < 0 || std::abs(target - s.Plane1X) < 6 ? Qt::Key_unknown
                       : target < s.Plane1X                           ? Qt::Key_Left
                                                                      : Qt::Key_Right;
        QWidget* field = host.Window().PlayfieldWidget();
        if (held != want && held != Qt::Key_unknown) SendKey(field, QEvent::KeyRelease, held, false);
        if (want != Qt::Key_unknown) SendKey(field, QEvent::KeyPress, want, held == want);
        SendKey(field, QEvent::KeyPress, Qt::Key_Control, true);
        held = want;
    }
};

// A game played in the window and recorded: the desktop's state after
// every tick, and how many lines of the recording were written by then (the
// keys let go when a box opened reach the game after the tick, before the
// state is taken here).
struct Played {
    std::vector<std::string> states;
    std::vector<long> linesBy;
    std::string endState;
    std::vector<int> exits;
    std::string boxes;
};

void PlayAndRecord(const QString& recording, Played& game) {
    LaunchOptions record;
    record.record = recording;
    auto host = RecordPlay::MakeHost(record, game.exits);
    ASSERT_TRUE(host->Start());
    QApplication::setActiveWindow(&host->Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host->Window()));
    host->Platform().Randomize(4242.0);  // the same game on every run of the test
    QWidget* field = host->Window().PlayfieldWidget();
    QTest::keyClick(&host->Window(), Qt::Key_F5);
    SendKey(field, QEvent::KeyPress, Qt::Key_Control, false);
    QTest::keyClick(field, Qt::Key_F11);  // 30 lives each: the game lasts as long as the fuel

    QFile written(recording);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    long lines = 0;
    Pilot pilot;
    BoxAnswerer answerer;
    for (int i = 0; i < 3000 && !host->Ended(); ++i) {
        pilot.Steer(*host);
        host->TimerEvent();
        lines += written.readAll().count('\n');
        if (host->Ended()) break;
        game.states.push_back(StateLine(host->GameObject()));
        game.linesBy.push_back(lines);
    }
    ASSERT_TRUE(host->Ended());
    game.endState = StateLine(host->GameObject());
    game.boxes = answerer.seen.join(QLatin1Char('|')).toStdString();
}

TEST_F(RecordPlay, AGamePlayedInTheWindowReplaysAndPlaysBackToTheSameStates) {
    // --- Played and recorded -------------------------------------------------
    Played game;
    ASSERT_NO_FATAL_FAILURE(PlayAndRecord(recording, game));
    const std::vector<std::string>& played = game.states;
    const std::vector<long>& linesBy = game.linesBy;
    const std::string& endState = game.endState;
    EXPECT_EQ(game.exits, std::vector<int>{0});
    EXPECT_EQ(game.boxes, "Next Level!|GAME OVER|name|name|HIGH SCORE|PLAY KELDA GAME");
    ASSERT_GT(played.size(), 600u);

    // --- Replayed: every expect holds, every tick's state is the desktop's ----
    std::string text = ReadText(recording);
    std::string trace, errors;
    ASSERT_EQ(RunScenarioText(text, trace, errors), 0) << errors;
    EXPECT_NE(text.find("\nanswer text ACE\n"), std::string::npos);
    EXPECT_NE(text.find("\nanswer text P\\nclick mnuExit\\n#\\\\n\\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nexpect "), std::string::npos);
    EXPECT_EQ(StateLines(trace).size(), played.size());

    // The same recording with a state line wherever the desktop's state was taken.
    std::string probed;
    std::istringstream in(text);
    long number = 0;
    std::size_t next = 0;
    for (std::string line; std::getline(in, line);) {
        probed += line + '\n';
        for (++number; next < linesBy.size() && linesBy[next] == number; ++next) probed += "state\n";
    }
    ASSERT_EQ(RunScenarioText(probed, trace, errors), 0) << errors;
    std::vector<std::string> replayed;
    std::vector<std::string> all = StateLines(trace);
    for (std::size_t i = 1; i < all.size(); i += 2) replayed.push_back(all[i]);  // each tick's, then the probe's
    ASSERT_EQ(replayed.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(FirstDifference(replayed[i], played[i]), "") << "tick " << i + 1;

    // --- Played back in the window, with an empty settings store -------------
    QTemporaryDir playConfig;
    UseConfigFolder(playConfig.path());
    LaunchOptions play;
    play.play = recording;
    std::vector<int> playExits;
    auto viewer = MakeHost(play, playExits);
    ASSERT_TRUE(viewer->Start());
    QCoreApplication::processEvents();  // the lines up to the first tick
    QWidget* viewed = viewer->Window().PlayfieldWidget();
    for (int i = 0; i < 5000 && !viewer->Ended(); ++i) {
        if (i % 100 == 50) {
            // The viewer's keys and menus do not reach the game.
            SendKey(viewed, QEvent::KeyPress, Qt::Key_Left, false);
            QTest::keyClick(viewed, Qt::Key_F11);
            viewer->Window().Action(MenuItem::mnuNewGame)->trigger();
        }
        viewer->TimerEvent();
    }
    ASSERT_TRUE(viewer->Ended());
    EXPECT_EQ(playExits, std::vector<int>{0});
    EXPECT_EQ(StateLine(viewer->GameObject()), endState);
    viewer.reset();
    EXPECT_FALSE(QFile::exists(playConfig.filePath(QStringLiteral("KELDA/KELDA.ini")))) << "a playback wrote settings";

    // --- Damaged: cut inside a line, a changed expect, an early end ---------
    std::string cut = text.substr(0, text.find('\n', text.size() / 2) - 3);
    int cutLine = static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + 1;
    EXPECT_EQ(RunScenarioText(cut, trace, errors), 2);
    EXPECT_EQ(errors.rfind("kelda-replay: line " + std::to_string(cutLine) + ": ", 0), 0u) << errors;

    std::size_t at = text.find("\nexpect ");
    int expectLine = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at) + 1, '\n')) + 1;
    std::string changed = text;
    std::size_t ticks = changed.find(" Ticks=", at);
    changed.insert(ticks + 7, "1");
    EXPECT_EQ(RunScenarioText(changed, trace, errors), 3);
    EXPECT_EQ(errors.rfind("kelda-replay: line " + std::to_string(expectLine) + ": Ticks is ", 0), 0u) << errors;

    // A game that ends before the recorded one did (Esc typed in) fails the
    // first check after its end.
    std::string early = text;
    early.insert(at + 1, "keypress 27\n");
    EXPECT_EQ(RunScenarioText(early, trace, errors), 3);
    EXPECT_EQ(errors, "kelda-replay: line " + std::to_string(expectLine + 1) + ": the program has already ended\n");

    for (const auto& [file, status] : {std::pair{cut, 2}, std::pair{changed, 3}, std::pair{early, 3}}) {
        WriteText(recording, file);
        std::vector<int> damagedExits;
        auto damaged = MakeHost(play, damagedExits);
        bool started = damaged->Start();
        QCoreApplication::processEvents();
        for (int i = 0; i < 5000 && !damaged->Ended(); ++i) damaged->TimerEvent();
        EXPECT_TRUE(damaged->Ended());
        EXPECT_EQ(damaged->ExitStatus(), status);
        EXPECT_EQ(started, status != 2) << "a recording that cannot be read opens no window";
    }
}

// The C library's and Qt's locale for as long as it lives.
class DecimalCommaLocale {
public:
    explicit DecimalCommaLocale(const QString& folder) : before_(std::setlocale(LC_ALL, nullptr)) {
        qputenv("LOCPATH", QFile::encodeName(folder));
        ok_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, before_.c_str());
        QLocale::setDefault(QLocale::system());
        qunsetenv("LOCPATH");
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
    bool InForce() const { return ok_ && std::string(std::localeconv()->decimal_point) == ","; }

private:
    std::string before_;
    bool ok_ = false;
};

TEST_F(RecordPlay, APauseOnLosingTheFocusIsRecordedAsAClickOnPause) {
    std::vector<int> exits;
    {
        LaunchOptions launch;
        launch.record = recording;
        auto host = MakeHost(launch, exits);
        ASSERT_TRUE(host->Start());
        host->Window().Action(MenuItem::mnuNewGame)->trigger();
        host->TimerEvent();
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        ASSERT_FALSE(host->Platform().TimerEnabled());
    }
    const std::string text = ReadText(recording);
    EXPECT_NE(text.find("\nclick mnupause\n"), std::string::npos) << text;
    std::string trace, errors;
    EXPECT_EQ(RunScenarioText(text, trace, errors), 0) << errors;
}

TEST_F(RecordPlay, AGameRecordedUnderADecimalCommaLocaleReplays) {
    // The locale is made here, so that the test runs wherever glibc's
    // locale sources are installed, whatever locales the system has built.
    QTemporaryDir locales;
    ASSERT_TRUE(locales.isValid());
    QProcess make;
    make.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                             QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("de_DE.UTF-8"))});
    ASSERT_TRUE(make.waitForFinished(-1)) << make.errorString().toStdString();
    ASSERT_EQ(make.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();

    Played game;
    {
        DecimalCommaLocale german(locales.path());
        ASSERT_TRUE(german.InForce());
        ASSERT_NO_FATAL_FAILURE(PlayAndRecord(recording, game));
        EXPECT_EQ(game.exits, std::vector<int>{0});
    }
    ASSERT_GT(game.states.size(), 600u);
    std::string trace, errors;
    EXPECT_EQ(RunScenarioText(ReadText(recording), trace, errors), 0) << errors;
    EXPECT_EQ(StateLines(trace).size(), game.states.size());
}

}  // namespace
}  // namespace kelda::qt
