// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/net/TestRelay.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <deque>

namespace kelda::test {

using Clock = std::chrono::steady_clock;

namespace {

// One direction of one connection: what was read from `from`, waiting for
// its time to be written to `to`.
struct Lane {
    QTcpSocket* from = nullptr;
    QTcpSocket* to = nullptr;
    std::deque<std::pair<Clock::time_point, QByteArray>> waiting;
    bool ended = false;  // `from` closed: close `to` once all is written
    QTimer timer;

    void Flush() {
        if (to->state() != QAbstractSocket::ConnectedState) return;
        const auto now = Clock::now();
        while (!waiting.empty() && waiting.front().first <= now) {
            to->write(waiting.front().second);
            waiting.pop_front();
        }
        if (!waiting.empty()) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(waiting.front().first - now);
            timer.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 1)));
        } else if (ended) {
            to->disconnectFromHost();
        }
    }
};

}  // namespace

struct TestRelay::Pipe {
    std::unique_ptr<QTcpSocket> peer;
    std::unique_ptr<QTcpSocket> target = std::make_unique<QTcpSocket>();
    Lane up;    // peer to target
    Lane down;  // target to peer

    // Closing the sockets must not reach the lanes as they go.
    ~Pipe() {
        peer->disconnect();
        target->disconnect();
    }
};

TestRelay::TestRelay(quint16 targetPort, RelayOptions options, QObject* parent)
    : QObject(parent), targetPort_(targetPort), options_(options), draws_(options.seed),
      held_draw_(options.heldShare) {
    connect(&server_, &QTcpServer::newConnection, this, &TestRelay::Accept);
}

TestRelay::~TestRelay() = default;

bool TestRelay::Listen() { return server_.listen(QHostAddress::LocalHost, 0); }

Clock::time_point TestRelay::Schedule() {
    auto due = Clock::now() + options_.delay;
    if (held_draw_(draws_)) {
        due += options_.holdBack;
        held_.push_back(writes_);
    }
    ++writes_;
    return due;
}

void TestRelay::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto pipe = std::make_unique<Pipe>();
        pipe->peer.reset(socket);
        socket->setParent(nullptr);
        pipe->up.from = pipe->down.to = pipe->peer.get();
        pipe->up.to = pipe->down.from = pipe->target.get();
        for (QTcpSocket* end : {pipe->peer.get(), pipe->target.get()})
            end->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        for (Lane* lane : {&pipe->up, &pipe->down}) {
            lane->timer.setSingleShot(true);
            connect(&lane->timer, &QTimer::timeout, this, [lane] { lane->Flush(); });
            const auto take = [this, lane] {
                const QByteArray data = lane->from->readAll();
                if (!data.isEmpty()) lane->waiting.emplace_back(Schedule(), data);
            };
            connect(lane->from, &QTcpSocket::readyRead, this, [take, lane] {
                take();
                if (!lane->timer.isActive()) lane->Flush();
            });
            connect(lane->from, &QTcpSocket::disconnected, this, [take, lane] {
                take();
                lane->ended = true;
                if (!lane->timer.isActive()) lane->Flush();
            });
        }
        // What the peer sent before the host answered goes out once it does.
        connect(pipe->target.get(), &QTcpSocket::connected, this, [lane = &pipe->up] { lane->Flush(); });
        // No host to reach: the peer sees its line drop.
        connect(pipe->target.get(), &QTcpSocket::errorOccurred, this,
                [peer = pipe->peer.get()](QAbstractSocket::SocketError error) {
                    if (error == QAbstractSocket::ConnectionRefusedError) peer->disconnectFromHost();
                });
        pipe->target->connectToHost(QHostAddress::LocalHost, targetPort_);
        pipes_.push_back(std::move(pipe));
    }
}

}  // namespace kelda::test
