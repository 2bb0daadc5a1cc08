// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A peer's client against the host's server on the loopback, and against a
// host that misbehaves: the stream arrives in order, the joiner's keys
// reach the host, the game's end carries its status, and every refusal or
// loss ends in one message that says what happened.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/net/NetClient.h"
#include "platform/desktop/net/NetServer.h"

namespace kelda::qt {
namespace {

constexpr int kWaitMs = 10000;  // a bound for a stuck run, not a pace

struct Peer {
    Peer() {
        NetClient::Events events;
        events.accepted = [this] { log.push_back("accepted"); };
        events.lines = [this](const std::string& lines) { log.push_back("lines " + lines); };
        events.ended = [this](int status) { log.push_back("ended " + std::to_string(status)); };
        events.lost = [this](const std::string& message) { log.push_back("lost " + message); };
        client = std::make_unique<NetClient>(std::move(events));
    }
    bool Logged(std::size_t n) { return QTest::qWaitFor([&] { return log.size() >= n; }, kWaitMs); }
    std::vector<std::string> log;
    std::unique_ptr<NetClient> client;
};

std::unique_ptr<NetServer> Listening(std::vector<std::string>& keys) {
    NetServer::Events events;
    events.key = [&keys](std::uint8_t key, bool down) { keys.push_back((down ? "down " : "up ") + std::to_string(key)); };
    auto server = std::make_unique<NetServer>("1.0", "AB3XYZ", std::move(events));
    std::string error;
    EXPECT_TRUE(server->Listen(0, error)) << error;
    return server;
}

TEST(NetClient, FollowsTheHostsGameToItsEnd) {
    std::vector<std::string> keys;
    auto server = Listening(keys);
    server->Write("seed 1\n");
    Peer peer;
    peer.client->Connect("127.0.0.1", server->Port(), NetRole::kJoin, "AB3XYZ", "1.0");
    ASSERT_TRUE(peer.Logged(3));
    server->Write("tick\n");
    ASSERT_TRUE(peer.Logged(4));
    peer.client->Key(kNetKeyPause, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keys.empty(); }, kWaitMs));
    EXPECT_EQ(keys, std::vector<std::string>{"down 5"});
    server->End(2);
    ASSERT_TRUE(peer.Logged(5));
    server.reset();  // the line going afterwards is no loss
    QTest::qWait(0);
    EXPECT_EQ(peer.log, (std::vector<std::string>{"accepted", "lines seed 1\n", "lines # live\n", "lines tick\n", "ended 2"}));
}

// The peer's game runs in the handler of the lines and may wait there for
// events, as it does while its program closes: the host's end and its
// closing the line meanwhile are its end, not a loss, whether the end came
// with the lines or while they were being handled.
TEST(NetClient, TheHostsEndIsNoLossWhileTheLinesAreStillBeingHandled) {
    for (const bool endWithTheLines : {false, true}) {
        SCOPED_TRACE(endWithTheLines ? "the end with the lines" : "the end while they are handled");
        std::vector<std::string> keys;
        auto server = Listening(keys);
        std::vector<std::string> log;
        NetClient::Events events;
        events.lines = [&](const std::string& lines) {
            log.push_back("lines " + lines);
            if (lines != "tick\n") return;
            if (!endWithTheLines) server->End(0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 3; }, kWaitMs));
        };
        events.ended = [&](int status) { log.push_back("ended " + std::to_string(status)); };
        events.lost = [&](const std::string& message) { log.push_back("lost " + message); };
        NetClient client(std::move(events));
        client.Connect("127.0.0.1", server->Port(), NetRole::kWatch, "AB3XYZ", "1.0");
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 1; }, kWaitMs));
        server->Write("tick\n");
        if (endWithTheLines) server->End(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() >= 3; }, kWaitMs));
        EXPECT_EQ(log, (std::vector<std::string>{"lines # live\n", "lines tick\n", "ended 0"}));
    }
}

TEST(NetClient, AHostThatCannotBeReachedIsNamedWithTheReason) {
    quint16 port = 0;
    {
        QTcpServer gone;  // a port that was free a moment ago, and is again
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
        port = gone.serverPort();
    }
    Peer peer;
    peer.client->Connect("127.0.0.1", port, NetRole::kJoin, "AB3XYZ", "1.0");
    peer.client->Key(0, true);  // before the line is up: nothing to send it on
    ASSERT_TRUE(peer.Logged(1));
    EXPECT_EQ(peer.log, std::vector<std::string>{"lost The host at 127.0.0.1:" + std::to_string(port) +
                                                 " could not be reached: Connection refused."});
}

TEST(NetClient, ARefusalSaysWhy) {
    std::vector<std::string> keys;
    auto server = Listening(keys);
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"AB3XYY", "1.0"}, "lost The host refused the join code."},
        {{"AB3XYZ", "0.9"},
         "lost The host runs version 1.0 of the game (protocol 1), this is version 0.9 (protocol 1)."},
    };
    for (const auto& [hello, message] : cases) {
        Peer peer;
        peer.client->Connect("127.0.0.1", server->Port(), NetRole::kWatch, hello[0], hello[1]);
        ASSERT_TRUE(peer.Logged(1));
        EXPECT_EQ(peer.log, std::vector<std::string>{message});
    }
}

// A host that accepts, then sends `after`, then maybe goes.
TEST(NetClient, ABadStreamOrTheHostGoingIsALoss) {
    using namespace std::string_literals;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"malformed", "\0\0\0\x02\x83x"s},
        {"a second greeting", EncodeNet(NetToPeer{NetAccept{kNetProtocolVersion, "1.0"}})},
        {"the host goes", ""},
    };
    for (const auto& [what, after] : cases) {
        QTcpServer fake;
        ASSERT_TRUE(fake.listen(QHostAddress::LocalHost));
        Peer peer;
        peer.client->Connect("127.0.0.1", fake.serverPort(), NetRole::kWatch, "AB3XYZ", "1.0");
        ASSERT_TRUE(fake.waitForNewConnection(kWaitMs)) << what;
        std::unique_ptr<QTcpSocket> host(fake.nextPendingConnection());
        const std::string bytes = EncodeNet(NetToPeer{NetAccept{kNetProtocolVersion, "1.0"}}) + after;
        host->write(bytes.data(), static_cast<qint64>(bytes.size()));
        if (after.empty()) {
            host->flush();
            host->close();
        }
        ASSERT_TRUE(peer.Logged(2)) << what;
        EXPECT_EQ(peer.log, (std::vector<std::string>{"accepted", std::string("lost ") + kConnectionLost})) << what;
    }
}

TEST(NetClient, GoingWhileConnectedReportsNothing) {
    QTcpServer fake;
    ASSERT_TRUE(fake.listen(QHostAddress::LocalHost));
    auto log = std::make_unique<std::vector<std::string>>();
    NetClient::Events events;
    events.lost = [&log](const std::string& message) { log->push_back(message); };
    auto client = std::make_unique<NetClient>(std::move(events));
    client->Connect("127.0.0.1", fake.serverPort(), NetRole::kJoin, "AB3XYZ", "1.0");
    ASSERT_TRUE(fake.waitForNewConnection(kWaitMs));
    // Its greeting is out once the connection is up on its side.
    std::unique_ptr<QTcpSocket> host(fake.nextPendingConnection());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->bytesAvailable() > 0; }, kWaitMs));
    log.reset();  // its owner's members go first, as a session's do
    client.reset();
}

}  // namespace
}  // namespace kelda::qt
