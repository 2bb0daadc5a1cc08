// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A TCP proxy for tests of network play: it stands between a peer and the
// host and makes the loopback behave like a slow line. Every write it passes
// on waits `delay` each way; a seeded share of the writes waits `holdBack`
// more, and everything behind a held write waits with it, as TCP keeps order.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace kelda::test {

struct RelayOptions {
    std::chrono::milliseconds delay{50};
    std::chrono::milliseconds holdBack{200};
    double heldShare = 0.02;
    std::uint32_t seed = 1;
};

class TestRelay : public QObject {
public:
    // Passes every connection made to it on to TARGET_PORT on the loopback.
    TestRelay(quint16 targetPort, RelayOptions options, QObject* parent = nullptr);
    ~TestRelay() override;

    // Listens on the loopback on any free port; false when it cannot.
    bool Listen();
    quint16 Port() const { return server_.serverPort(); }

    // How many writes it has passed on, and which of them (counted from 0
    // over both directions) it held back.
    int Writes() const { return writes_; }
    const std::vector<int>& Held() const { return held_; }

    struct Pipe;

private:
    void Accept();
    // When the write read now is due to go out.
    std::chrono::steady_clock::time_point Schedule();

    quint16 targetPort_;
    RelayOptions options_;
    QTcpServer server_;
    std::mt19937 draws_;
    std::bernoulli_distribution held_draw_;
    int writes_ = 0;
    std::vector<int> held_;
    std::vector<std::unique_ptr<Pipe>> pipes_;
};

}  // namespace kelda::test
