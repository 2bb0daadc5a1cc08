// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A joiner's or a watcher's end of network play: greets the host, hands on
// the host's stream as it arrives, and sends the joiner's key edges, name
// and leaving. Whatever goes wrong with the host or the line ends in one
// call of `lost` with the message for the player; the host's end of the
// game ends in `ended` with its status.
#pragma once

#include <QTcpSocket>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/desktop/logic/NetMessages.h"

namespace kelda::qt {

inline constexpr const char* kConnectionLost = "The connection to the host was lost.";

class NetClient {
public:
    struct Events {
        std::function<void()> accepted;
        // Whole lines of the host's stream, as a recording holds them.
        std::function<void(const std::string& lines)> lines;
        std::function<void(const NetNameWanted&)> nameWanted;
        std::function<void(int status)> ended;
        // Refused, or the line dropped, or the host sent what no host sends.
        std::function<void(const std::string& message)> lost;
    };

    explicit NetClient(Events events);
    // Closing the socket on the way out reports no loss: whoever owns the
    // client may be half gone by then.
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    void Connect(const std::string& host, std::uint16_t port, NetRole role, const std::string& code,
                 const std::string& version);
    void Key(std::uint8_t key, bool down);
    void Name(const NetName& name);
    // Says goodbye and closes once it is out.
    void Leave(NetLeaveReason reason);
    // The bytes read from the host and written to it so far.
    std::uint64_t BytesIn() const { return bytesIn_; }
    std::uint64_t BytesOut() const { return bytesOut_; }

private:
    // The connection is up: the greeting goes out.
    void Greet();
    void Read();
    // The line closed or failed: what came before it is read first.
    void Closed();
    void Lose(const std::string& message);
    void Send(const std::string& bytes);

    Events events_;
    QTcpSocket socket_;
    NetPeerDecoder decoder_;
    std::string version_;
    std::string where_;  // the host as asked for, for messages
    std::string hello_;
    bool connected_ = false, accepted_ = false, over_ = false;
    std::uint64_t bytesIn_ = 0, bytesOut_ = 0;
};

// What a refusal says to the player; `ours` is this game's version.
std::string RefusalMessage(const NetRefuse& refusal, const std::string& ours);

}  // namespace kelda::qt
