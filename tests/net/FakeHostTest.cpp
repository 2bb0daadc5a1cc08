// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real joiner and watcher against a host of the tests' own that sends a
// malformed stream: each ends with the line lost and status 1.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <memory>
#include <string>

#include "tests/net/FakePeer.h"
#include "tests/net/GameProcess.h"

namespace kelda::test {
namespace {

using namespace kelda::qt;

constexpr char kLost[] = "The connection to the host was lost.";

// The real peer in a role, on its line to a host of the test's own.
struct PeerOnTestHost {
    QTcpServer server;
    std::unique_ptr<GameProcess> peer;
    QTcpSocket* line = nullptr;

    // Starts the peer; false when it ended before its line came.
    bool Start(const char* role) {
        if (!server.listen(QHostAddress::LocalHost, 0)) return false;
        peer = std::make_unique<GameProcess>(
            QStringList{role, QString("127.0.0.1:%1").arg(server.serverPort()), "ABCDEF"});
        WaitFor([&] { return server.hasPendingConnections() || !peer->Running(); });
        line = server.nextPendingConnection();
        return line != nullptr;
    }
    std::string Errors() const { return peer ? peer->Errors().toStdString() : std::string(); }
};

// The peer's greeting, answered with a welcome.
std::optional<NetHello> Accept(FakeHost& host) {
    std::optional<NetHello> hello = host.Receive<NetHello>();
    if (hello) host.Send(EncodeNet(NetToPeer{NetAccept{kNetProtocolVersion, hello->version}}));
    return hello;
}

TEST(FakeHost, AMalformedStreamEndsThePeerWithTheLineLost) {
    struct Case {
        const char* what;
        std::string bytes;  // sent once the peer is accepted
        bool hangUp;        // and then the line is closed
    };
    const std::string lines = EncodeNet(NetToPeer{NetLines{"tick\n"}});
    const Case cases[] = {
        {"a line no reader takes", EncodeNet(NetToPeer{NetLines{"no such line at all\n"}}), false},
        {"an oversized line", RawFrame(0x83, std::string(kNetMaxLinesBytes + 1, 'x') + '\n'), false},
        {"a frame cut off", lines.substr(0, lines.size() - 2), true},
        {"an unknown type", RawFrame(0x7f, ""), false},
    };
    for (const char* role : {"--join", "--watch"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(role) + ": " + c.what);
            PeerOnTestHost at;
            ASSERT_TRUE(at.Start(role)) << at.Errors();
            FakeHost host(at.line);
            const std::optional<NetHello> hello = Accept(host);
            ASSERT_TRUE(hello);
            EXPECT_EQ(hello->code, "ABCDEF");
            host.Send(c.bytes);
            if (c.hangUp) at.line->disconnectFromHost();
            EXPECT_EQ(at.peer->WaitForExit(), 1);
            EXPECT_TRUE(at.peer->Errors().contains(kLost)) << at.Errors();
        }
}

// The host's whole game, its end included, in before the peer has started:
// the peer runs it and ends as the host did.
TEST(FakeHost, AGameThatEndedBeforeThePeerStartedStillPlaysToItsEnd) {
    for (const char* role : {"--join", "--watch"}) {
        SCOPED_TRACE(role);
        PeerOnTestHost at;
        ASSERT_TRUE(at.Start(role)) << at.Errors();
        FakeHost host(at.line);
        const std::optional<NetHello> hello = host.Receive<NetHello>();
        ASSERT_TRUE(hello);
        // One write: the end is in with the welcome.
        host.Send(EncodeNet(NetToPeer{NetAccept{kNetProtocolVersion, hello->version}}) +
                  EncodeNet(NetToPeer{NetLines{"keydown 116\nclick mnuNewGame\nkeyup 116\ntick\ntick\n"}}) +
                  EncodeNet(NetToPeer{NetLines{std::string(kNetLiveMark)}}) + EncodeNet(NetToPeer{NetEnd{0}}));
        EXPECT_EQ(at.peer->WaitForExit(), 0) << at.Errors();
    }
}

}  // namespace
}  // namespace kelda::test
