// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Player 2's name asked of the joiner, with the host's server and a joiner's
// client on the loopback: the joiner's answer is the game's, Cancel, the
// joiner leaving and the time running out are each Cancel at once, and
// every other box, or any box with nobody joined, stays the host's own.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/app/JoinerName.h"
#include "storage/HighScores.h"
#include "platform/desktop/net/NetClient.h"
#include "platform/desktop/net/NetServer.h"

namespace kelda::qt {
namespace {

using namespace std::chrono_literals;

constexpr int kWaitMs = 10000;  // a bound for a stuck run, not a pace

// The host's own boxes: each name asked is written down and typed as OWN.
class OwnBoxes : public DialogService {
public:
    int ShowMessage(const std::string&, MessageButtons, MessageIcon, const std::string&) override { return vbOK; }
    std::string AskText(const std::string& prompt) override {
        asked.push_back(prompt);
        return "OWN";
    }
    int ShowGameSpeedDialog(int value) override { return value; }
    void ShowAboutDialog(AboutDialogEvents&) override {}
    std::vector<std::string> asked;
};

// A host's server with the name role over it, and a joiner (and a watcher)
// whose answer to the host's question is the test's.
struct Table {
    explicit Table(std::chrono::milliseconds answerTime) {
        server = std::make_unique<NetServer>("1.0", "AB3XYZ", NetServer::Events{});
        JoinerNameDialogs::Hooks hooks;
        hooks.waiting = [this](bool waiting) { log.push_back(waiting ? "waiting" : "done"); };
        names = std::make_unique<JoinerNameDialogs>(own, *server, std::move(hooks), answerTime);
        NetServer::Events events;
        events.name = [this](const NetName& name) { names->Answered(name); };
        events.left = [this](const std::string&) { names->JoinerLeft(); };
        server->SetEvents(std::move(events));
        std::string error;
        EXPECT_TRUE(server->Listen(0, error)) << error;
    }
    std::unique_ptr<NetClient> Peer(NetRole role, std::function<void(NetClient&, const NetNameWanted&)> answer) {
        NetClient::Events events;
        events.accepted = [this] { ++accepted; };
        events.lines = [this, role](const std::string& lines) {
            if (role == NetRole::kWatch) watcherLines += lines;
        };
        // The answer is the client's own, made once it is there.
        auto self = std::make_shared<NetClient*>(nullptr);
        events.nameWanted = [this, self, answer, role](const NetNameWanted& wanted) {
            log.push_back(std::string(role == NetRole::kJoin ? "joiner" : "watcher") + " asked " + wanted.prompt);
            answer(**self, wanted);
        };
        auto client = std::make_unique<NetClient>(std::move(events));
        *self = client.get();
        const int before = accepted;
        client->Connect("127.0.0.1", server->Port(), role, "AB3XYZ", "1.0");
        EXPECT_TRUE(QTest::qWaitFor([&] { return accepted > before; }, kWaitMs));
        return client;
    }

    OwnBoxes own;
    std::unique_ptr<NetServer> server;
    std::unique_ptr<JoinerNameDialogs> names;
    std::vector<std::string> log;
    int accepted = 0;
    std::string watcherLines;
};

struct Case {
    const char* what;
    std::function<void(NetClient&, const NetNameWanted&)> answer;
    std::string name;  // what the game is told
};

TEST(JoinerName, TheJoinersAnswerIsPlayerTwosNameAndAnythingElseIsCancel) {
    const Case cases[] = {
        {"OK with a name", [](NetClient& c, const NetNameWanted&) { c.Name({true, "ACE <b>"}); }, "ACE <b>"},
        {"OK with nothing typed", [](NetClient& c, const NetNameWanted&) { c.Name({true, ""}); }, ""},
        {"Cancel", [](NetClient& c, const NetNameWanted&) { c.Name({false, "ignored"}); }, ""},
        {"the joiner leaves", [](NetClient& c, const NetNameWanted&) { c.Leave(NetLeaveReason::kLeft); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The time allowed is the product's: none of these waits it out.
        Table table(JoinerNameDialogs::kAnswerTime);
        auto joiner = table.Peer(NetRole::kJoin, c.answer);
        auto watcher = table.Peer(NetRole::kWatch, [](NetClient&, const NetNameWanted&) {});
        ASSERT_TRUE(table.server->Joined());
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(table.names->AskText(kPlayerTwoNamePrompt), c.name);
        EXPECT_LT(clock.elapsed(), JoinerNameDialogs::kAnswerTime.count() / 2);
        EXPECT_FALSE(table.names->Waiting());
        EXPECT_TRUE(table.own.asked.empty());
        // The watcher hears the stream that follows, and no question before it.
        table.server->Write("tick\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return table.watcherLines.find("tick\n") != std::string::npos; }, kWaitMs));
        EXPECT_EQ(table.log, (std::vector<std::string>{"waiting", "joiner asked INPUT NAME Player 2:", "done"}));
    }
}

TEST(JoinerName, NoAnswerInTimeIsCancelAndTheNextGameOverAsksAgain) {
    Table table(200ms);
    int asked = 0;
    auto joiner = table.Peer(NetRole::kJoin, [&asked](NetClient& c, const NetNameWanted&) {
        if (++asked == 2) c.Name({true, "NEXT"});
    });
    EXPECT_EQ(table.names->AskText(kPlayerTwoNamePrompt), "");
    // An answer with no question open answers no later one.
    table.names->Answered({true, "STRAY"});
    EXPECT_EQ(table.names->AskText(kPlayerTwoNamePrompt), "NEXT");
    EXPECT_TRUE(table.own.asked.empty());
    EXPECT_EQ(table.log, (std::vector<std::string>{"waiting", "joiner asked INPUT NAME Player 2:", "done", "waiting",
                                                   "joiner asked INPUT NAME Player 2:", "done"}));
}

TEST(JoinerName, PlayerOnesNameAndAnyNameWithNobodyJoinedAreTheHostsOwn) {
    Table table(JoinerNameDialogs::kAnswerTime);
    EXPECT_EQ(table.names->AskText(kPlayerTwoNamePrompt), "OWN");
    auto joiner = table.Peer(NetRole::kJoin, [](NetClient& c, const NetNameWanted&) { c.Name({true, "ACE"}); });
    EXPECT_EQ(table.names->AskText("INPUT NAME Player 1:"), "OWN");
    EXPECT_EQ(table.own.asked, (std::vector<std::string>{kPlayerTwoNamePrompt, "INPUT NAME Player 1:"}));
    EXPECT_TRUE(table.log.empty());
    // Asked of the joiner now, as its seat is taken.
    EXPECT_EQ(table.names->AskText(kPlayerTwoNamePrompt), "ACE");
}

}  // namespace
}  // namespace kelda::qt
