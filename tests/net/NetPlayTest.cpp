// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Network play end to end: the real host, joiner and watcher as processes
// on the loopback, driven at their windows by the test player, straight or
// through the test relay's slow line. A game played with keys at both ends
// ends the same on all three, with both players' keys in the host's stream
// and both names in its table, player 2's typed at the joiner; a joiner killed mid-game lets go of its keys
// and leaves its seat free.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>

#include "tests/net/GameProcess.h"
#include "tests/net/StreamWatcher.h"
#include "tests/net/TestRelay.h"

namespace kelda::test {
namespace {

enum class Line { kDirect, kRelay };

// The host with its player at the window and a watcher of the test's own,
// and the line that peer processes take to it.
class NetPlay : public ::testing::TestWithParam<Line> {
protected:
    void SetUp() override {
        host = std::make_unique<GameProcess>(QStringList{"--host=0"}, GameProcess::Player::kPreloaded);
        const std::optional<Hosting> hosting = WaitForHosting(*host);
        ASSERT_TRUE(hosting) << host->Errors().toStdString();
        port = hosting->port;
        code = hosting->code;
        if (GetParam() == Line::kRelay) {
            relay = std::make_unique<TestRelay>(port, RelayOptions{});
            ASSERT_TRUE(relay->Listen());
        }
        stream = std::make_unique<StreamWatcher>(port, code);
        ASSERT_TRUE(host->WaitForError("player: ready\n")) << host->Errors().toStdString();
    }

    // A joiner or watcher with its player at the window, once the window is up.
    std::unique_ptr<GameProcess> Peer(const char* role) {
        const quint16 to = relay ? relay->Port() : port;
        auto peer = std::make_unique<GameProcess>(QStringList{role, QString("127.0.0.1:%1").arg(to), code},
                                                  GameProcess::Player::kPreloaded);
        EXPECT_TRUE(peer->WaitForError("player: ready\n")) << role << ": " << peer->Errors().toStdString();
        return peer;
    }

    // The host's player starts a game; where the stream holds its start.
    std::size_t NewGame() {
        host->Order("press F5");
        const std::optional<std::size_t> started = stream->WaitForText("\nclick mnuNewGame\n");
        EXPECT_TRUE(started) << host->Errors().toStdString();
        return started.value_or(0) - 1;
    }

    std::unique_ptr<GameProcess> host;
    quint16 port = 0;
    QString code;
    std::unique_ptr<TestRelay> relay;
    std::unique_ptr<StreamWatcher> stream;
};

// Answers each box that a game's player sees, as it opens, until ANSWER
// says it was the last. ANSWER gets the box's first line and gives the
// order for the player.
struct BoxAnswers {
    GameProcess& game;
    std::function<QString(const QString& says)> answer;
    qsizetype from = 0;
};

// Answers the boxes in turn until one's answer is the last; false when a
// game ended or stopped asking first.
bool AnswerBoxes(std::initializer_list<BoxAnswers*> players, const QString& last) {
    bool done = false;
    WaitFor([&] {
        for (BoxAnswers* player : players)
            while (std::optional<QString> says = player->game.TakeErrorLine("player: text ", player->from)) {
                const QString order = player->answer(*says);
                player->game.Order(order);
                done = done || order == last;
            }
        return done || !players.begin()[0]->game.Running();
    });
    return done;
}

TEST_P(NetPlay, AGamePlayedWithKeysAtBothEndsEndsTheSameOnAllThree) {
    const std::unique_ptr<GameProcess> joiner = Peer("--join");
    const std::unique_ptr<GameProcess> watcher = Peer("--watch");
    const std::size_t started = NewGame();

    // Each flies to the right edge firing, player 2 along the top and player 1
    // along the bottom; the joiner flies with the keys it flies with at home.
    joiner->Order("press Ctrl");
    joiner->Order("press Right");
    ASSERT_TRUE(stream->WaitForLines("keydown 32", 1, started));
    ASSERT_TRUE(stream->WaitForLines("keydown 68", 1, started));
    host->Order("press Ctrl");
    host->Order("press Right");
    ASSERT_TRUE(stream->WaitForLines("keydown 17", 1, started));
    ASSERT_TRUE(stream->WaitForLines("keydown 39", 1, started));
    // Then, fire let go, player 1 flies up into the corner where player 2
    // is: there they collide on every tick, and each collision costs both a
    // life.
    joiner->Order("release Ctrl");
    host->Order("release Ctrl");
    ASSERT_TRUE(stream->WaitForLines("keyup 32", 1, started));
    ASSERT_TRUE(stream->WaitForLines("keyup 17", 1, started));
    host->Order("press Up");

    // Player 1's name is typed at the host, player 2's at the joiner.
    BoxAnswers atHost{*host, [](const QString& says) {
                          if (says.startsWith("INPUT NAME Player 1")) return QStringLiteral("type ACE");
                          if (says.startsWith("INPUT NAME")) return QStringLiteral("type HOST");
                          if (says == "PLAY KELDA GAME") return QStringLiteral("answer No");
                          return QStringLiteral("answer OK");
                      }};
    BoxAnswers atJoiner{*joiner, [](const QString& says) {
                            return says.startsWith("INPUT NAME Player 2") ? QStringLiteral("type BOB") : QStringLiteral("answer OK");
                        }};
    ASSERT_TRUE(AnswerBoxes({&atHost, &atJoiner}, "answer No")) << host->Errors().toStdString();

    EXPECT_EQ(host->WaitForExit(), 0) << host->Errors().toStdString();
    EXPECT_EQ(stream->WaitForEnd(), 0);
    // Each check in the stream, the last one of the state the host's game
    // ended in, held at the peers: a failed one ends with 3.
    EXPECT_EQ(joiner->WaitForExit(), 0) << joiner->Errors().toStdString();
    EXPECT_EQ(watcher->WaitForExit(), 0) << watcher->Errors().toStdString();
    EXPECT_TRUE(stream->Text().find("\nexpect ") != std::string::npos) << "no check in the stream";

    QFile table(host->ConfigFolder() + "/KELDA/KELDA.ini");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QString settings = QString::fromUtf8(table.readAll());
    EXPECT_TRUE(settings.contains("P=ACE\n")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("P=BOB\n")) << settings.toStdString();
    EXPECT_FALSE(settings.contains("P=HOST\n")) << settings.toStdString();
}

TEST_P(NetPlay, AJoinerKilledMidGameLetsGoOfItsKeysAndTheHostTakesTheNext) {
    std::unique_ptr<GameProcess> joiner = Peer("--join");
    const std::size_t started = NewGame();
    joiner->Order("press Left");
    const std::optional<std::size_t> held = stream->WaitForText("\nkeydown 65\n", started);
    ASSERT_TRUE(held);
    joiner->Kill();

    // Player 2's key goes up at the host, and its game goes on.
    const std::optional<std::size_t> released = stream->WaitForText("\nkeyup 65\n", *held - 1);
    ASSERT_TRUE(released) << host->Errors().toStdString();
    EXPECT_TRUE(stream->WaitForLines("tick", 10, *released - 1));
    EXPECT_TRUE(host->Running());

    // The seat is free: a new joiner flies player 2.
    const std::unique_ptr<GameProcess> next = Peer("--join");
    next->Order("press Right");
    EXPECT_TRUE(stream->WaitForText("\nkeydown 68\n", *released - 1)) << next->Errors().toStdString();
    EXPECT_TRUE(host->Running());
}

INSTANTIATE_TEST_SUITE_P(Lines, NetPlay, ::testing::Values(Line::kDirect, Line::kRelay),
                         [](const ::testing::TestParamInfo<Line>& info) {
                             return info.param == Line::kDirect ? "Direct" : "Relay";
                         });

}  // namespace
}  // namespace kelda::test
