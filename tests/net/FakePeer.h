// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A peer of the tests' own on one end of a connection to the real game: it
// sends whatever bytes a test gives it, well-formed or not, and reads the
// messages that come back with the game's own decoder.
#pragma once

#include <QString>
#include <QTcpSocket>
#include <optional>
#include <string>

#include "platform/desktop/logic/NetMessages.h"
#include "tests/net/WaitFor.h"

namespace kelda::test {

// A frame with any type byte and payload, as no well-behaved sender writes.
inline std::string RawFrame(std::uint8_t type, const std::string& payload) {
    const auto size = static_cast<std::uint32_t>(payload.size() + 1);
    std::string frame{static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                      static_cast<char>(size >> 8), static_cast<char>(size)};
    return frame + static_cast<char>(type) + payload;
}

template <typename Decoder, typename Message>
class FakePeer {
public:
    // Takes over a connected socket (a fake host's side), or connects.
    explicit FakePeer(QTcpSocket* socket) : socket_(socket) {}
    explicit FakePeer(quint16 port) : socket_(&own_) {
        own_.connectToHost(QHostAddress::LocalHost, port);
        kelda::test::WaitFor([&] { return own_.state() == QAbstractSocket::ConnectedState; });
    }

    void Send(const std::string& bytes) {
        socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
        socket_->flush();
    }

    // The next message of type M, passing over the others; none once the
    // line has closed or what came was malformed.
    template <typename M>
    std::optional<M> Receive() {
        std::optional<M> found;
        kelda::test::WaitFor([&] {
            decoder_.Feed(socket_->readAll().toStdString());
            while (std::optional<Message> next = decoder_.Next())
                if (const M* m = std::get_if<M>(&*next)) {
                    found = *m;
                    return true;
                }
            return decoder_.Failed() || socket_->state() == QAbstractSocket::UnconnectedState;
        });
        return found;
    }

    // Drops the line at once, without a word, as a lost connection does.
    void Abort() { socket_->abort(); }

    // Whether the other end closed the line.
    bool WaitForClose() {
        return kelda::test::WaitFor([&] {
            socket_->readAll();
            return socket_->state() == QAbstractSocket::UnconnectedState;
        });
    }

private:
    QTcpSocket own_;
    QTcpSocket* socket_;
    Decoder decoder_;
};

using FakeJoiner = FakePeer<kelda::qt::NetPeerDecoder, kelda::qt::NetToPeer>;
using FakeHost = FakePeer<kelda::qt::NetHostDecoder, kelda::qt::NetToHost>;

// A peer's greeting: this game's by default, or another version's.
inline std::string Hello(const QString& code, std::uint16_t protocol = kelda::qt::kNetProtocolVersion,
                         const std::string& version = KELDA_VERSION, kelda::qt::NetRole role = kelda::qt::NetRole::kJoin) {
    return kelda::qt::EncodeNet(kelda::qt::NetToHost{kelda::qt::NetHello{protocol, role, code.toStdString(), version}});
}

// Greets the host as ROLE with this game's version; whether it was let in.
inline bool Greet(FakeJoiner& peer, const QString& code, kelda::qt::NetRole role = kelda::qt::NetRole::kJoin) {
    peer.Send(Hello(code, kelda::qt::kNetProtocolVersion, KELDA_VERSION, role));
    return peer.Receive<kelda::qt::NetAccept>().has_value();
}

}  // namespace kelda::test
