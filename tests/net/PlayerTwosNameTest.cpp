// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Player 2's name at the real host's game over, while a player is joined:
// it is the joiner's answer, recorded in the stream after player 1's and
// kept in the host's table; Cancel and the joiner leaving give NONE without
// the host waiting out its minute. What is typed at the real joiner is what
// the host keeps.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>

#include "tests/net/FakePeer.h"
#include "tests/net/GameOver.h"
#include "tests/net/GameProcess.h"

namespace kelda::test {
namespace {

using namespace kelda::qt;

// A host whose game is over soon, with the test player at its window.
struct QuickHost {
    QuickHost() : process({"--host=0"}, GameProcess::Player::kPreloaded, {}, SeedQuickGameOver) {}
    // Hosting, with the test player at the window.
    std::optional<Hosting> Ready() {
        std::optional<Hosting> hosting = WaitForHosting(process);
        if (!hosting || !process.WaitForError("player: ready\n")) return std::nullopt;
        return hosting;
    }
    // Starts the game once the joiner is in, and answers the host's boxes
    // up to player 1's name, which it types.
    void PlayToPlayerTwosName() {
        process.Order("press F5");
        process.Order("release F5");
        ASSERT_TRUE(AnswerBoxesUntilName(process, seen)) << process.Errors().toStdString();
        process.Order("type HOST");
    }
    // A fake joiner let in, and the game played up to the host asking it
    // player 2's name: the question, none if it did not come.
    std::optional<NetNameWanted> AskAFakeJoiner() {
        const std::optional<Hosting> hosting = Ready();
        if (!hosting) return std::nullopt;
        joiner = std::make_unique<FakeJoiner>(hosting->port);
        if (!Greet(*joiner, hosting->code)) return std::nullopt;
        PlayToPlayerTwosName();
        return joiner->Receive<NetNameWanted>();
    }
    // The boxes after the names, up to the end; a name box the host asks
    // itself is typed as OWN.
    void PlayToTheEnd() {
        while (AnswerBoxesUntilName(process, seen)) process.Order("type OWN");
        EXPECT_EQ(process.WaitForExit(), 0) << process.Errors().toStdString();
    }

    GameProcess process;
    std::unique_ptr<FakeJoiner> joiner;
    int seen = 0;
};

struct Case {
    const char* what;
    std::function<void(FakeJoiner&)> answer;
    const char* name;          // kept in the table
    const char* answerLine;    // in the stream; none for a joiner gone
};

TEST(PlayerTwosName, IsTheJoinersAnswerInTheStreamAndTheHostsTable) {
    const Case cases[] = {
        {"OK", [](FakeJoiner& j) { j.Send(EncodeNet(NetToHost{NetName{true, "ACE"}})); }, "ACE", "answer text ACE\n"},
        {"Cancel", [](FakeJoiner& j) { j.Send(EncodeNet(NetToHost{NetName{false, ""}})); }, "NONE", "answer cancel\n"},
        {"the joiner leaves", [](FakeJoiner& j) { j.Send(EncodeNet(NetToHost{NetLeave{NetLeaveReason::kLeft}})); },
         "NONE", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuickHost host;
        const std::optional<NetNameWanted> wanted = host.AskAFakeJoiner();
        ASSERT_TRUE(wanted) << host.process.Errors().toStdString();
        FakeJoiner& joiner = *host.joiner;
        EXPECT_EQ(wanted->prompt, "INPUT NAME Player 2:");
        EXPECT_EQ(wanted->text, "");
        c.answer(joiner);
        // Leaving is answered at once: the boxes after it are within the
        // tests' wait, far short of the host's minute.
        host.PlayToTheEnd();
        std::string stream;
        while (std::optional<NetLines> lines = joiner.Receive<NetLines>()) stream += lines->lines;

        if (c.answerLine) {
            const std::size_t first = stream.find("answer text HOST\n");
            ASSERT_NE(first, std::string::npos) << stream;
            EXPECT_NE(stream.find(c.answerLine, first), std::string::npos) << stream;
        }
        const QStringList names = HighScoreNames(host.process.ConfigFolder());
        EXPECT_TRUE(names.contains("HOST")) << names.join(',').toStdString();
        EXPECT_TRUE(names.contains(c.name)) << names.join(',').toStdString();
        EXPECT_FALSE(names.contains("OWN")) << names.join(',').toStdString();
    }
}

TEST(PlayerTwosName, TheHostClosingWhileItWaitsEndsAtOnce) {
    QuickHost host;
    ASSERT_TRUE(host.AskAFakeJoiner()) << host.process.Errors().toStdString();
    FakeJoiner& joiner = *host.joiner;
    // Within the tests' wait, far short of the host's minute.
    host.process.Order("close");
    EXPECT_EQ(host.process.WaitForExit(), 0) << host.process.Errors().toStdString();
    const std::optional<NetEnd> end = joiner.Receive<NetEnd>();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
}

TEST(PlayerTwosName, TypedAtTheRealJoinerIsKeptByTheHostAndPlayedOutThere) {
    QuickHost host;
    const std::optional<Hosting> hosting = host.Ready();
    ASSERT_TRUE(hosting) << host.process.Errors().toStdString();
    GameProcess joiner({"--join", QString("127.0.0.1:%1").arg(hosting->port), hosting->code},
                       GameProcess::Player::kPreloaded);
    // Ready once it has the stream so far, so it is in before the game starts.
    ASSERT_TRUE(joiner.WaitForError("player: ready\n")) << joiner.Errors().toStdString();

    host.PlayToPlayerTwosName();
    ASSERT_TRUE(joiner.WaitForError("player: box name\n")) << joiner.Errors().toStdString();
    joiner.Order("type ACE");
    host.PlayToTheEnd();
    // The joiner's playback holds every check of the game over it was asked in.
    EXPECT_EQ(joiner.WaitForExit(), 0) << joiner.Errors().toStdString();
    const QStringList names = HighScoreNames(host.process.ConfigFolder());
    EXPECT_TRUE(names.contains("HOST")) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains("ACE")) << names.join(',').toStdString();
    // Nothing is written to the joiner's own settings.
    EXPECT_FALSE(QFile::exists(joiner.ConfigFolder() + "/KELDA/KELDA.ini"));
}

}  // namespace
}  // namespace kelda::test
