// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real joiner asked for player 2's name by a host of the test's own:
// a name box with the host's default text, whose OK and Cancel go back to
// the host, and which shuts unanswered when the host's stream goes on.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "tests/net/FakePeer.h"
#include "tests/net/GameProcess.h"

namespace kelda::test {
namespace {

using namespace kelda::qt;

int Count(const QString& text, const QString& line) { return static_cast<int>(text.count(line)); }

TEST(JoinersNameBox, AnswersTheHostAndShutsWhenTheHostGoesOn) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    GameProcess joiner({"--join", QString("127.0.0.1:%1").arg(server.serverPort()), "ABCDEF"},
                       GameProcess::Player::kPreloaded);
    ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections() || !joiner.Running(); }));
    ASSERT_TRUE(server.hasPendingConnections()) << joiner.Errors().toStdString();
    FakeHost host(server.nextPendingConnection());
    const std::optional<NetHello> hello = host.Receive<NetHello>();
    ASSERT_TRUE(hello);
    host.Send(EncodeNet(NetToPeer{NetAccept{kNetProtocolVersion, hello->version}}));
    host.Send(EncodeNet(NetToPeer{NetLines{"# A game of the test's\n" + std::string(kNetLiveMark)}}));
    ASSERT_TRUE(joiner.WaitForError("player: ready\n")) << joiner.Errors().toStdString();

    const std::string ask = EncodeNet(NetToPeer{NetNameWanted{"INPUT NAME Player 2:", "P2"}});
    int boxes = 0;
    // Asks, and once the box is open gives the test player ORDER.
    auto asked = [&](const char* order) {
        host.Send(ask);
        ++boxes;
        EXPECT_TRUE(WaitFor([&] { return Count(joiner.Errors(), "player: box name\n") >= boxes || !joiner.Running(); }));
        if (order) joiner.Order(order);
    };
    struct Case {
        const char* order;
        NetName name;
    };
    const Case cases[] = {
        {"answer OK", {true, "P2"}},
        {"type ACE <b>", {true, "ACE <b>"}},
        {"answer Cancel", {false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        asked(c.order);
        const std::optional<NetName> name = host.Receive<NetName>();
        ASSERT_TRUE(name) << joiner.Errors().toStdString();
        EXPECT_EQ(*name, c.name);
    }

    // The host gave up waiting: its next lines shut the box, which says nothing.
    asked(nullptr);
    host.Send(EncodeNet(NetToPeer{NetLines{"# on without the name\n"}}));
    EXPECT_TRUE(WaitFor([&] { return Count(joiner.Errors(), "player: box gone\n") >= boxes || !joiner.Running(); }));
    asked("type BOB");
    const std::optional<NetName> next = host.Receive<NetName>();
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, (NetName{true, "BOB"}));

    host.Send(EncodeNet(NetToPeer{NetEnd{0}}));
    EXPECT_EQ(joiner.WaitForExit(), 0) << joiner.Errors().toStdString();
}

}  // namespace
}  // namespace kelda::test
