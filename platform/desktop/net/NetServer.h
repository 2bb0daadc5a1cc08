// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The host's end of network play: listens for joiners and watchers, greets
// each by the rules, sends every peer the game's stream from its start and
// then as it is written, and hands the joiner's key edges and name to the
// host's game. A peer that breaks the rules is dropped, with a note; the
// host's game never waits for the network.
#pragma once

#include <QTcpServer>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>

#include "platform/desktop/logic/NetMessages.h"
#include "platform/desktop/logic/NetStream.h"
#include "platform/desktop/logic/PeerRules.h"

class QTcpSocket;

namespace kelda::qt {

class NetServer {
public:
    struct Events {
        std::function<void()> joined;
        // The joiner's edge of key `key` (0-4: player 2's, kNetKeyPause).
        std::function<void(std::uint8_t key, bool down)> key;
        std::function<void(const NetName&)> name;
        // The joiner is gone: `why` is empty when it left, else what it did.
        std::function<void(const std::string& why)> left;
        // A watcher or a would-be peer was dropped, for the host's window.
        std::function<void(const std::string& note)> note;
        // A peer left because its check of the stream failed: its game went
        // another way. For the joiner this comes instead of `left`.
        std::function<void(NetRole role)> checkFailed;
    };

    NetServer(std::string version, std::string code, Events events);
    ~NetServer();
    NetServer(const NetServer&) = delete;
    NetServer& operator=(const NetServer&) = delete;

    void SetEvents(Events events) { events_ = std::move(events); }
    // On every address; port 0 takes any free one. False with the reason.
    bool Listen(std::uint16_t port, std::string& error);
    std::uint16_t Port() const;

    // Text the host's recorder wrote: its whole lines go to every peer.
    void Write(std::string_view text);
    // Asks the joiner for player 2's name; false when no one is joined.
    bool AskName(const std::string& prompt, const std::string& text);
    // The game ended with `status`: every peer is told, then let go.
    void End(int status);
    bool Joined() const { return joiner_ != nullptr; }

private:
    struct Peer {
        Peer(QTcpSocket* s, std::string version, std::string code) : socket(s), rules(std::move(version), std::move(code)) {}
        QTcpSocket* socket;
        NetHostDecoder decoder;
        PeerRules rules;
    };

    void Connected();
    void Read(Peer& peer);
    // Closes the connection once what was written to it is out.
    void Drop(Peer& peer, const std::string& why, bool checkFailed = false);
    void Gone(Peer& peer, const std::string& why, bool checkFailed = false);
    bool Alive(const Peer* peer) const;
    static void Send(Peer& peer, const std::string& bytes);

    std::string version_, code_;
    Events events_;
    QTcpServer server_;
    NetStream stream_;
    std::list<Peer> peers_;  // stable, since a socket's handlers point to one
    Peer* joiner_ = nullptr;
    bool ended_ = false;
};

}  // namespace kelda::qt
