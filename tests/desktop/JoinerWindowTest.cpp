// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A joiner's window following a host of the test's own on the loopback: its
// player flies with the keys chosen at home, Esc and Exit leave, and its
// window going to the background asks nothing of the host, whose window
// alone pauses the game that way.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/net/NetServer.h"
#include "platform/desktop/window/MainWindow.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

constexpr int kWaitMs = 10000;  // a bound for a stuck run, not a pace
constexpr char kCode[] = "AB3XYZ";

struct JoinerWindow : ::testing::Test {
    QTemporaryDir config;
    std::vector<std::string> log;  // what the host heard, in order
    std::unique_ptr<NetServer> server;
    std::unique_ptr<GameHost> joiner;
    std::optional<int> exit;

    void SetUp() override { UseConfigFolder(config.path()); }
    // Joins a game under way at the host.
    void Join() {
        NetServer::Events events;
        events.key = [this](std::uint8_t key, bool down) { log.push_back((down ? "down " : "up ") + std::to_string(key)); };
        events.left = [this](const std::string&) { log.push_back("left"); };
        server = std::make_unique<NetServer>(KELDA_VERSION, kCode, std::move(events));
        std::string error;
        ASSERT_TRUE(server->Listen(0, error)) << error;
        server->Write("click mnuNewGame\ntick\n");

        LaunchOptions launch;
        launch.peerHost = QStringLiteral("127.0.0.1");
        launch.peerPort = server->Port();
        launch.joinCode = QString::fromLatin1(kCode);
        joiner = std::make_unique<GameHost>(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)}, launch);
        joiner->SetExit([this](int status) { exit = status; });
        ASSERT_TRUE(joiner->Start());
        QApplication::setActiveWindow(&joiner->Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&joiner->Window()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return joiner->Platform().TimerEnabled(); }, kWaitMs));
    }
    QWidget* Field() { return joiner->Window().PlayfieldWidget(); }
    bool Heard(std::size_t n) {
        return QTest::qWaitFor([&] { return log.size() >= n; }, kWaitMs);
    }
};

TEST_F(JoinerWindow, LosingTheFocusDoesNotPauseTheHostsGame) {
    ASSERT_NO_FATAL_FAILURE(Join());
    ASSERT_TRUE(joiner->PausesOnFocusLoss());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    QTest::keyPress(Field(), Qt::Key_Left);
    // The pause request would be on the line before the key.
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(log.front(), "down 0");
    EXPECT_TRUE(joiner->Platform().TimerEnabled());
    QTest::keyRelease(Field(), Qt::Key_Left);
}

TEST_F(JoinerWindow, FliesWithTheKeysChosenAtHome) {
    // J chosen for player 1's Left in Controls…, in an earlier run.
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("KELDA")));
    QFile ini(config.filePath(QStringLiteral("KELDA/KELDA.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[DESKTOP]\nPlayer1Left=0 ") + QByteArray::number(int(Qt::Key_J)) + "\n");
    ini.close();
    ASSERT_NO_FATAL_FAILURE(Join());
    QTest::keyPress(Field(), Qt::Key_Left);  // no longer player 1's Left
    QTest::keyRelease(Field(), Qt::Key_Left);
    QTest::keyPress(Field(), Qt::Key_J);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(log, std::vector<std::string>{"down 0"});
    QTest::keyRelease(Field(), Qt::Key_J);
}

TEST_F(JoinerWindow, EscOrExitLeavesTheHostsGame) {
    struct Case {
        const char* what;
        std::function<void(JoinerWindow&)> leave;
    };
    const Case cases[] = {
        {"Esc", [](JoinerWindow& t) { QTest::keyClick(t.Field(), Qt::Key_Escape); }},
        {"Game → Exit", [](JoinerWindow& t) { t.joiner->Window().Action(MenuItem::mnuExit)->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        exit.reset();
        joiner.reset();
        ASSERT_NO_FATAL_FAILURE(Join());
        c.leave(*this);
        ASSERT_TRUE(Heard(1));
        EXPECT_EQ(log, std::vector<std::string>{"left"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return exit.has_value(); }, kWaitMs));
        EXPECT_EQ(*exit, 0);
    }
}

}  // namespace
}  // namespace kelda::qt
