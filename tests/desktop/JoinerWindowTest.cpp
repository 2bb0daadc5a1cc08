// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A joiner's window following a host of the test's own on the loopback: its
// player flies with the usual keys, and its window going to the background
// asks nothing of the host, whose window alone pauses the game that way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/net/NetServer.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

constexpr int kWaitMs = 10000;  // a bound for a stuck run, not a pace
constexpr char kCode[] = "AB3XYZ";

TEST(JoinerWindow, LosingTheFocusDoesNotPauseTheHostsGame) {
    QTemporaryDir config;
    UseConfigFolder(config.path());
    std::vector<std::string> keys;
    NetServer::Events events;
    events.key = [&keys](std::uint8_t key, bool down) { keys.push_back((down ? "down " : "up ") + std::to_string(key)); };
    NetServer server(KELDA_VERSION, kCode, std::move(events));
    std::string error;
    ASSERT_TRUE(server.Listen(0, error)) << error;
    // A game under way at the host.
    server.Write("click mnuNewGame\ntick\n");

    LaunchOptions launch;
    launch.peerHost = QStringLiteral("127.0.0.1");
    launch.peerPort = server.Port();
    launch.joinCode = QString::fromLatin1(kCode);
    GameHost joiner(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)}, launch);
    joiner.SetExit([](int) {});
    ASSERT_TRUE(joiner.Start());
    ASSERT_TRUE(joiner.PausesOnFocusLoss());
    QApplication::setActiveWindow(&joiner.Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&joiner.Window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return joiner.Platform().TimerEnabled(); }, kWaitMs));

    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    QTest::keyPress(joiner.Window().PlayfieldWidget(), Qt::Key_Left);
    // The pause request would be on the line before the key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keys.empty(); }, kWaitMs));
    EXPECT_EQ(keys.front(), "down 0");
    EXPECT_TRUE(joiner.Platform().TimerEnabled());
    QTest::keyRelease(joiner.Window().PlayfieldWidget(), Qt::Key_Left);
}

}  // namespace
}  // namespace kelda::qt
