// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/net/NetClient.h"

#include <QString>
#include <type_traits>
#include <variant>

namespace kelda::qt {
namespace {

// Worded once for two cases: a host that refuses us over the version, and one that accepts us but
// names another protocol or version than ours.
std::string Versions(std::uint16_t hostProtocol, const std::string& host, const std::string& ours) {
    return "The host runs version " + host + " of the game (protocol " + std::to_string(hostProtocol) +
           "), this is version " + ours + " (protocol " + std::to_string(kNetProtocolVersion) + ").";
}

}  // namespace

std::string RefusalMessage(const NetRefuse& refusal, const std::string& ours) {
    switch (refusal.reason) {
    case NetRefusal::kWrongCode: return "The host refused the join code.";
    case NetRefusal::kVersion: return Versions(refusal.protocol, refusal.version, ours);
    case NetRefusal::kPlayerJoined: return "Another player has joined this game already.";
    case NetRefusal::kStreamTooLong: return "The game has gone on too long to be joined.";
    case NetRefusal::kBadHello: break;
    }
    // A bad hello breaks out to here, and so does a value that matches no case, so the player gets
    // a sentence either way.
    return "The host did not understand this copy of the game.";
}

NetClient::NetClient(Events events) : events_(std::move(events)) {
    QObject::connect(&socket_, &QTcpSocket::connected, [this] { Greet(); });
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { Read(); });
    QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { Closed(); });
    // A failed attempt to connect raises an error without a disconnect, while a close by the host
    // can raise both. Closed may therefore run twice, and over_ lets only one loss be reported.
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this] { Closed(); });
}

// The socket closes in its own destructor, after this body, and its signals may still reach
// Closed. The flag keeps Lose from calling the handler then.
NetClient::~NetClient() { over_ = true; }

void NetClient::Connect(const std::string& host, std::uint16_t port, NetRole role, const std::string& code,
                        const std::string& version) {
    version_ = version;
    where_ = host + ":" + std::to_string(port);
    // Encoded now and kept, since connectToHost returns before the connection is up; Greet sends
    // it later.
    hello_ = EncodeNet(NetToHost{NetHello{kNetProtocolVersion, role, code, version}});
    socket_.connectToHost(QString::fromStdString(host), port);
}

void NetClient::Greet() {
    // Must be set before the Send below, which drops everything while it is false. Closed also
    // reads it to tell a host never reached from a line that was lost.
    connected_ = true;
    // Keys go out as they are pressed, not gathered up by Nagle's delay.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Send(hello_);
}

void NetClient::Send(const std::string& bytes) {
    // Nothing is said before the greeting: the host would not take it.
    if (over_ || !connected_) return;
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    bytesOut_ += bytes.size();
}

void NetClient::Key(std::uint8_t key, bool down) {
    if (down) Send(EncodeNet(NetToHost{NetKeyDown{key}}));
    else Send(EncodeNet(NetToHost{NetKeyUp{key}}));
}

void NetClient::Name(const NetName& name) { Send(EncodeNet(NetToHost{name})); }

void NetClient::Leave(NetLeaveReason reason) {
    // The goodbye has to go before over_ is set, because Send is silent afterwards. The flag in
    // turn keeps the close that follows from being reported as a loss.
    Send(EncodeNet(NetToHost{NetLeave{reason}}));
    over_ = true;
    socket_.disconnectFromHost();
}

void NetClient::Closed() {
    // While a handler of an earlier message runs, what came after it waits,
    // read or not, and the host's end may be in it.
    if (!over_) Read();
    if (!connected_) {
        // Never reached: say where and why, not that a line was lost.
        Lose("The host at " + where_ + " could not be reached: " + socket_.errorString().toStdString() + ".");
        return;
    }
    // Does nothing when the Read above took in the host's end or reported a loss itself, as both
    // set over_.
    Lose(kConnectionLost);
}

void NetClient::Lose(const std::string& message) {
    if (over_) return;
    // Set before abort, which can emit disconnected and so enter Closed again from here; the
    // nested call then finds the flag set and `lost` runs once.
    over_ = true;
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.abort();
    if (events_.lost) events_.lost(message);
}

void NetClient::Read() {
    const QByteArray bytes = socket_.readAll();
    bytesIn_ += static_cast<std::uint64_t>(bytes.size());
    // The result is acted on only after the loop, so the messages Next still yields are handled
    // first. A NetEnd among them leaves the last Lose without effect.
    const bool sound = decoder_.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Checked on every pass, since a handler called below may call Leave; the messages still
    // waiting are then left unread.
    while (!over_) {
        auto message = decoder_.Next();
        if (!message) break;
        if (!accepted_) {
            if (const auto* refuse = std::get_if<NetRefuse>(&*message)) return Lose(RefusalMessage(*refuse, version_));
            const auto* accept = std::get_if<NetAccept>(&*message);
            if (!accept) return Lose(kConnectionLost);
            // The version text must match exactly: a host at "1.2" and a client at "1.2.1" do not
            // play together, even with the same protocol number.
            if (accept->protocol != kNetProtocolVersion || accept->version != version_)
                return Lose(Versions(accept->protocol, accept->version, version_));
            // Set before the handler runs, so a Read entered again from inside it takes the next
            // message as part of the game and not as an answer to the greeting.
            accepted_ = true;
            if (events_.accepted) events_.accepted();
            continue;
        }
        std::visit(
            [this](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, NetLines>) {
                    if (events_.lines) events_.lines(m.lines);
                } else if constexpr (std::is_same_v<M, NetNameWanted>) {
                    if (events_.nameWanted) events_.nameWanted(m);
                } else if constexpr (std::is_same_v<M, NetEnd>) {
                    // The flag comes first so that the disconnect is not taken for a lost line.
                    over_ = true;
                    socket_.disconnectFromHost();
                    if (events_.ended) events_.ended(m.status);
                } else {
                    Lose(kConnectionLost);  // a second greeting
                }
            },
            *message);
    }
    if (!sound) Lose(kConnectionLost);
}

}  // namespace kelda::qt
