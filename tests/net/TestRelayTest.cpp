// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test relay slows each write by its delay both ways, holds back its
// share of writes by more, keeps the bytes in order and draws the same held
// writes from the same seed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "tests/net/TestRelay.h"
#include "tests/net/WaitFor.h"

namespace kelda::test {
namespace {

using namespace std::chrono_literals;

constexpr int kWait = 10000;  // ms: only a broken relay takes this long

// A host behind a relay, with one peer connected through it.
struct Line {
    QTcpServer host;
    std::unique_ptr<TestRelay> relay;
    QTcpSocket peer;
    QTcpSocket* hostSide = nullptr;

    explicit Line(RelayOptions options) {
        EXPECT_TRUE(host.listen(QHostAddress::LocalHost, 0));
        relay = std::make_unique<TestRelay>(host.serverPort(), options);
        EXPECT_TRUE(relay->Listen());
        peer.connectToHost(QHostAddress::LocalHost, relay->Port());
        EXPECT_TRUE(WaitFor([&] { return host.hasPendingConnections(); }, kWait));
        hostSide = host.nextPendingConnection();
    }

    // Milliseconds from FROM's write of DATA until TO has read it all.
    static qint64 Trip(QTcpSocket& from, QTcpSocket& to, const QByteArray& data) {
        QElapsedTimer clock;
        clock.start();
        from.write(data);
        QByteArray got;
        EXPECT_TRUE(WaitFor([&] {
            got += to.readAll();
            return got.size() >= data.size();
        }, kWait));
        EXPECT_EQ(got, data);
        return clock.elapsed();
    }
};

TEST(TestRelay, DelaysEveryWriteEachWayAndHeldWritesLonger) {
    struct Case { double heldShare; qint64 atLeast; };
    for (const Case c : {Case{0.0, 50}, Case{1.0, 250}}) {
        Line line({50ms, 200ms, c.heldShare, 1});
        ASSERT_NE(line.hostSide, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(Line::Trip(line.peer, *line.hostSide, "up"), c.atLeast) << c.heldShare;
            EXPECT_GE(Line::Trip(*line.hostSide, line.peer, "down"), c.atLeast) << c.heldShare;
        }
    }
}

TEST(TestRelay, KeepsOrderBehindAHeldWrite) {
    Line line({1ms, 100ms, 0.5, 3});
    ASSERT_NE(line.hostSide, nullptr);
    QByteArray sent, got;
    for (int i = 0; i < 200; ++i) {
        const QByteArray piece = QByteArray::number(i) + ',';
        sent += piece;
        line.peer.write(piece);
        line.peer.flush();
        QCoreApplication::processEvents();  // let the relay read each piece apart
    }
    EXPECT_TRUE(WaitFor([&] {
        got += line.hostSide->readAll();
        return got.size() >= sent.size();
    }, kWait));
    EXPECT_EQ(got, sent);
    EXPECT_FALSE(line.relay->Held().empty());
}

TEST(TestRelay, TheSameSeedHoldsTheSameWrites) {
    const auto heldWrites = [](std::uint32_t seed) {
        Line line({0ms, 0ms, 0.02, seed});
        for (int i = 0; i < 1000; ++i) Line::Trip(line.peer, *line.hostSide, "k");
        EXPECT_EQ(line.relay->Writes(), 1000);
        return line.relay->Held();
    };
    const std::vector<int> first = heldWrites(7);
    EXPECT_EQ(heldWrites(7), first);
    EXPECT_NE(heldWrites(8), first);
    EXPECT_GE(first.size(), 8u);   // about 2 % of 1000
    EXPECT_LE(first.size(), 35u);
}

TEST(TestRelay, ClosesThePeerAfterTheHostsLastBytes) {
    Line line({50ms, 200ms, 0.0, 1});
    ASSERT_NE(line.hostSide, nullptr);
    line.hostSide->write("end");
    line.hostSide->disconnectFromHost();
    QByteArray got;
    EXPECT_TRUE(WaitFor([&] {
        got += line.peer.readAll();
        return line.peer.state() == QAbstractSocket::UnconnectedState;
    }, kWait));
    got += line.peer.readAll();
    EXPECT_EQ(got, "end");
}

}  // namespace
}  // namespace kelda::test
