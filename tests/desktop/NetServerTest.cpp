// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The host's server, with peers on the loopback: a greeted peer gets the
// stream from its start and then live; the joiner's key edges reach the
// game; a refused or rule-breaking peer is let go with the reason and the
// seat is free again; the game's end reaches everyone.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/logic/NetMessages.h"
#include "platform/desktop/net/NetServer.h"

namespace kelda::qt {
namespace {

constexpr int kWaitMs = 10000;  // a bound for a stuck run, not a pace

// A peer played by hand at the level of bytes, so a test can send a key before the greeting or a
// malformed message. Messages come in only while events run, which here means inside the
// qWaitFor() calls.
class Client {
public:
    explicit Client(std::uint16_t port) {
        // A read may end in the middle of a message or hold several: the decoder is fed whatever
        // came, and the loop then takes out each message that is complete.
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            const QByteArray b = socket_.readAll();
            EXPECT_TRUE(decoder_.Feed(std::string_view(b.constData(), static_cast<std::size_t>(b.size()))));
            while (auto m = decoder_.Next()) got_.push_back(std::move(*m));
        });
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        // The system completes a connection to a listening port by itself, so this blocking wait
        // does not need the server to handle events first.
        EXPECT_TRUE(socket_.waitForConnected(kWaitMs));
    }
    void Send(const std::string& bytes) { socket_.write(bytes.data(), static_cast<qint64>(bytes.size())); }
    // The defaults match the code and version Host gives its server, so a test names only what it
    // wants to be wrong.
    void Hello(NetRole role, const char* code = "AB3XYZ", const char* version = "1.0") {
        Send(EncodeNet(NetToHost{NetHello{kNetProtocolVersion, role, code, version}}));
    }
    // The next message the host sends.
    NetToPeer Next() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !got_.empty(); }, kWaitMs));
        // EXPECT_TRUE does not leave the function, so after a timeout this keeps front() off an
        // empty vector. Status 255 equals no message the tests expect, so the caller's comparison
        // fails too.
        if (got_.empty()) return NetEnd{255};
        NetToPeer m = std::move(got_.front());
        got_.erase(got_.begin());
        return m;
    }
    bool Closed() {
        return QTest::qWaitFor([this] { return socket_.state() == QAbstractSocket::UnconnectedState; }, kWaitMs);
    }

private:
    QTcpSocket socket_;
    NetPeerDecoder decoder_;
    std::vector<NetToPeer> got_;
};

NetToPeer Accepted() { return NetAccept{kNetProtocolVersion, "1.0"}; }
// The version is the host's own, whatever the peer said: a peer greeting with 0.9 is still
// answered with 1.0.
NetToPeer Refused(NetRefusal why) { return NetRefuse{why, kNetProtocolVersion, "1.0"}; }

// Every event goes into one log, so a test can check the order across kinds of event, and an
// unexpected note or loss breaks an exact comparison.
struct Host {
    Host() {
        NetServer::Events events;
        events.joined = [this] { log.push_back("joined"); };
        events.key = [this](std::uint8_t key, bool down) {
            log.push_back(std::string(down ? "down " : "up ") + std::to_string(key));
        };
        events.left = [this](const std::string& why) { log.push_back("left " + why); };
        events.note = [this](const std::string& note) { log.push_back("note " + note); };
        events.checkFailed = [this](NetRole role) {
            log.push_back(role == NetRole::kJoin ? "check failed join" : "check failed watch");
        };
        server = std::make_unique<NetServer>("1.0", "AB3XYZ", std::move(events));
        std::string error;
        // Port 0 lets the system pick a free port, which the clients then read from Port().
        EXPECT_TRUE(server->Listen(0, error)) << error;
    }
    bool Logged(std::size_t n) { return QTest::qWaitFor([&] { return log.size() >= n; }, kWaitMs); }
    // Declared before the server, so destroyed after it: an event raised while the server goes
    // still finds the log.
    std::vector<std::string> log;
    std::unique_ptr<NetServer> server;
};

TEST(NetServer, PeersGetTheStreamFromItsStartAndTheJoinerFlies) {
    Host host;
    // Written before anyone connects, so both peers can get it only from what the server has kept.
    // The live mark after it tells them where the past ends.
    host.server->Write("seed 1\ntick\n");
    Client watcher(host.server->Port()), joiner(host.server->Port());
    watcher.Hello(NetRole::kWatch);
    EXPECT_EQ(watcher.Next(), Accepted());
    EXPECT_EQ(watcher.Next(), NetToPeer{NetLines{"seed 1\ntick\n"}});
    EXPECT_EQ(watcher.Next(), NetToPeer{NetLines{std::string(kNetLiveMark)}});
    joiner.Hello(NetRole::kJoin);
    EXPECT_EQ(joiner.Next(), Accepted());
    EXPECT_EQ(joiner.Next(), NetToPeer{NetLines{"seed 1\ntick\n"}});
    EXPECT_EQ(joiner.Next(), NetToPeer{NetLines{std::string(kNetLiveMark)}});
    ASSERT_TRUE(host.Logged(1));
    EXPECT_TRUE(host.server->Joined());

    // The line "ti" is unfinished and is held back: both peers get the key line alone, and the
    // watcher's next message after it is the end.
    host.server->Write("key down 37\nti");
    for (Client* c : {&watcher, &joiner}) EXPECT_EQ(c->Next(), NetToPeer{NetLines{"key down 37\n"}});
    // Three messages in one write must be taken apart and handled in order. With "joined" they
    // make the four entries awaited below; a plain leave has an empty reason, hence "left " with
    // nothing after it.
    joiner.Send(EncodeNet(NetToHost{NetKeyDown{2}}) + EncodeNet(NetToHost{NetKeyUp{2}}) +
                EncodeNet(NetToHost{NetLeave{}}));
    ASSERT_TRUE(host.Logged(4));
    EXPECT_EQ(host.log, (std::vector<std::string>{"joined", "down 2", "up 2", "left "}));
    EXPECT_TRUE(joiner.Closed());
    EXPECT_FALSE(host.server->Joined());

    host.server->End(3);
    EXPECT_EQ(watcher.Next(), NetToPeer{NetEnd{3}});
    EXPECT_TRUE(watcher.Closed());
}

TEST(NetServer, RefusesWithTheReasonAndLetsGo) {
    Host host;
    // Holds the player's seat throughout, so that the "second player" case has something to run
    // into.
    Client first(host.server->Port());
    first.Hello(NetRole::kJoin);
    EXPECT_EQ(first.Next(), Accepted());
    struct Case {
        const char* what;
        std::string bytes;
        NetRefusal reason;
    };
    // Each greeting is wrong in one point only. The wrong code and version come from watchers, so
    // the taken seat cannot be the cause of their refusal.
    const std::vector<Case> cases = {
        {"wrong code", EncodeNet(NetToHost{NetHello{kNetProtocolVersion, NetRole::kWatch, "AB3XYY", "1.0"}}),
         NetRefusal::kWrongCode},
        {"other version", EncodeNet(NetToHost{NetHello{kNetProtocolVersion, NetRole::kWatch, "AB3XYZ", "0.9"}}),
         NetRefusal::kVersion},
        {"second player", EncodeNet(NetToHost{NetHello{kNetProtocolVersion, NetRole::kJoin, "AB3XYZ", "1.0"}}),
         NetRefusal::kPlayerJoined},
        {"no greeting", EncodeNet(NetToHost{NetKeyDown{1}}), NetRefusal::kBadHello},
    };
    for (const auto& c : cases) {
        Client peer(host.server->Port());
        peer.Send(c.bytes);
        EXPECT_EQ(peer.Next(), Refused(c.reason)) << c.what;
        EXPECT_TRUE(peer.Closed()) << c.what;
    }
    EXPECT_TRUE(host.server->Joined());
}

TEST(NetServer, ARuleBreakingJoinerIsDroppedAndTheSeatIsFreeAgain) {
    using namespace std::string_literals;
    Host host;
    // The s suffix keeps the zero bytes; as plain C strings these would end at the first one and
    // send nothing.
    const std::vector<std::pair<const char*, std::string>> breaks = {
        {"a name not asked for", EncodeNet(NetToHost{NetName{true, "Al"}})},
        {"malformed", "\0\0\0\x02\x10\x09"s},
        {"oversized", "\0\0\x10\0"s},
    };
    // Entries logged before this round. Each round adds three: joined, the key, the loss. In the
    // second round logged is 3, so the key is at index 4 and the loss at 5.
    std::size_t logged = 0;
    for (const auto& [what, bytes] : breaks) {
        Client joiner(host.server->Port());
        joiner.Hello(NetRole::kJoin);
        // From the second round on, this also proves that the dropped joiner's seat was freed.
        EXPECT_EQ(joiner.Next(), Accepted()) << what;
        // A valid key goes ahead of the bad bytes in the same write: it must still reach the game
        // before the joiner is dropped.
        joiner.Send(EncodeNet(NetToHost{NetKeyDown{4}}) + bytes);
        ASSERT_TRUE(host.Logged(logged + 3)) << what;
        EXPECT_EQ(host.log[logged + 1], "down 4") << what;
        EXPECT_NE(host.log[logged + 2], "left ") << what;  // with what it did
        EXPECT_TRUE(joiner.Closed()) << what;
        logged += 3;
    }
}

TEST(NetServer, APeerWhoseCheckFailedIsToldApartFromOneThatLeft) {
    Host host;
    Client joiner(host.server->Port()), watcher(host.server->Port());
    joiner.Hello(NetRole::kJoin);
    EXPECT_EQ(joiner.Next(), Accepted());
    ASSERT_TRUE(host.Logged(1));
    watcher.Hello(NetRole::kWatch);
    EXPECT_EQ(watcher.Next(), Accepted());
    const std::string failed = EncodeNet(NetToHost{NetLeave{NetLeaveReason::kCheckFailed}});
    joiner.Send(failed);
    // Nothing fixes the order of events between two connections, so the joiner's failure is
    // awaited before the watcher sends its own.
    ASSERT_TRUE(host.Logged(2));
    watcher.Send(failed);
    ASSERT_TRUE(host.Logged(3));
    // The failed check is reported in place of "left", not beside it, and with the role, as a
    // watcher's failure is reported too.
    EXPECT_EQ(host.log, (std::vector<std::string>{"joined", "check failed join", "check failed watch"}));
    EXPECT_TRUE(joiner.Closed());
    EXPECT_TRUE(watcher.Closed());
    // The seat is free for the next player.
    EXPECT_FALSE(host.server->Joined());
}

}  // namespace
}  // namespace kelda::qt
