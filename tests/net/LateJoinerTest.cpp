// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A joiner that joins a game in progress gets the stream so far while it is
// still starting up; it must run every tick of it, and so hold the host's
// checks (an expect line every 600 ticks). The timing log (KELDA_NET_TIMING)
// says how far each game has come.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/net/GameProcess.h"
#include "tests/net/WaitFor.h"

namespace kelda::test {
namespace {

// The number after WORD on the last line of the log that starts with it.
long LastCount(const QString& log, const char* word) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    long last = 0;
    const QByteArray prefix = QByteArray(word) + ' ';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix)) last = line.split(' ').value(1).toLong();
    return last;
}

// The game started with its timing log going to LOG.
std::unique_ptr<GameProcess> Logged(const QString& log, const QStringList& arguments, GameProcess::Player player) {
    qputenv("KELDA_NET_TIMING", log.toLocal8Bit());
    auto game = std::make_unique<GameProcess>(arguments, player);
    qunsetenv("KELDA_NET_TIMING");
    return game;
}

TEST(LateJoiner, CatchesUpOnAGameInProgressAndHoldsItsChecks) {
    QTemporaryDir logs;
    const QString hostLog = logs.filePath("host.log"), joinerLog = logs.filePath("joiner.log");
    auto host = Logged(hostLog, {"--host=0"}, GameProcess::Player::kPreloaded);
    const std::optional<Hosting> hosting = WaitForHosting(*host);
    ASSERT_TRUE(hosting) << host->Errors().toStdString();
    ASSERT_TRUE(host->WaitForError("player: ready\n")) << host->Errors().toStdString();
    // A new game with lives enough that no box stops it before the check.
    host->Order("press F5");
    host->Order("press F11");
    host->Order("release F11");
    // Near the first check: the joiner catches up on most of it.
    constexpr long kFirstCheck = 600;
    ASSERT_TRUE(WaitFor([&] { return LastCount(hostLog, "tick") >= kFirstCheck - 60; }))
        << host->Errors().toStdString();

    auto joiner = Logged(joinerLog, {"--join", QString("127.0.0.1:%1").arg(hosting->port), hosting->code},
                         GameProcess::Player::kNone);
    ASSERT_TRUE(WaitFor([&] { return LastCount(joinerLog, "frame") > kFirstCheck + 60 || !joiner->Running(); }))
        << joiner->Errors().toStdString();
    EXPECT_TRUE(joiner->Running()) << joiner->Errors().toStdString();
    EXPECT_FALSE(joiner->Errors().contains("went another way")) << joiner->Errors().toStdString();
}

}  // namespace
}  // namespace kelda::test
