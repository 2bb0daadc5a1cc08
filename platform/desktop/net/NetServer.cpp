// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/net/NetServer.h"

#include <QTcpSocket>
#include <chrono>
#include <type_traits>
#include <variant>

namespace kelda::qt {
namespace {

// A steady clock, so that setting the system time cannot make the times given to PeerRules jump.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

NetServer::NetServer(std::string version, std::string code, Events events)
    : version_(std::move(version)), code_(std::move(code)), events_(std::move(events)) {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { Connected(); });
}

NetServer::~NetServer() {
    for (Peer& peer : peers_) {
        // The handlers are cut first: abort emits disconnected, and Gone would then remove the
        // peer from the list this loop is walking.
        peer.socket->disconnect();
        peer.socket->abort();
    }
}

bool NetServer::Listen(std::uint16_t port, std::string& error) {
    if (server_.listen(QHostAddress::Any, port)) return true;
    error = server_.errorString().toStdString();
    return false;
}

std::uint16_t NetServer::Port() const { return server_.serverPort(); }

void NetServer::Connected() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // End speaks only to the peers in the list, so a connection that comes after it is closed
        // at once and never gets an entry.
        if (ended_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Keys go out as they are pressed, not gathered up by Nagle's delay.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Peer& peer = peers_.emplace_back(socket, version_, code_);
        QObject::connect(socket, &QTcpSocket::readyRead, [this, &peer] { Read(peer); });
        // A line closed from the other end carries no reason, so a joiner is reported as having
        // left and anyone else goes without a note.
        QObject::connect(socket, &QTcpSocket::disconnected, [this, &peer] { Gone(peer, {}); });
    }
}

void NetServer::Send(Peer& peer, const std::string& bytes) {
    if (!bytes.empty()) peer.socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void NetServer::Read(Peer& peer) {
    const QByteArray bytes = peer.socket->readAll();
    const bool sound = peer.decoder.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    while (auto message = peer.decoder.Next()) {
        if (!peer.rules.Greeted()) {
            const auto* hello = std::get_if<NetHello>(&*message);
            // Holds unless the first message is a NetHello. Greet then replaces it with its own
            // answer, which is empty when the peer is welcome.
            std::optional<NetRefusal> refusal = NetRefusal::kBadHello;
            // The second argument is true while the joiner's place is free.
            if (hello) refusal = peer.rules.Greet(*hello, joiner_ == nullptr);
            std::optional<std::string> start;
            if (!refusal) {
                start = stream_.FromStart();
                if (!start) refusal = NetRefusal::kStreamTooLong;
            }
            if (refusal) {
                Send(peer, EncodeNet(NetToPeer{NetRefuse{*refusal, kNetProtocolVersion, version_}}));
                Drop(peer, {});
                // Drop has erased the peer, so the reference is dead and neither its decoder nor
                // its rules may be touched again.
                return;
            }
            // The comment line tells the peer that all that was written before
            // it came is in; the game's next line may be a long while away.
            Send(peer, EncodeNet(NetToPeer{NetAccept{kNetProtocolVersion, version_}}) + *start +
                           EncodeNet(NetToPeer{NetLines{std::string(kNetLiveMark)}}));
            if (peer.rules.Role() == NetRole::kJoin) {
                // Set before the handler, so Joined and AskName already work inside it. The
                // handler may also end the game and erase this peer, hence the check after it.
                joiner_ = &peer;
                if (events_.joined) events_.joined();
                if (!Alive(&peer)) return;
            }
            continue;
        }
        const PeerRules::Verdict verdict = peer.rules.Take(*message, NowMs());
        if (verdict.kind == PeerRules::Verdict::Kind::kLeave ||
            verdict.kind == PeerRules::Verdict::Kind::kCheckFailed) {
            // The empty reason marks a departure and not a broken rule; a failed check is told
            // apart by the flag alone.
            Drop(peer, {}, verdict.kind == PeerRules::Verdict::Kind::kCheckFailed);
            return;
        }
        if (verdict.kind == PeerRules::Verdict::Kind::kFault) {
            Drop(peer, verdict.fault);
            return;
        }
        // The game runs in these calls and may end, and with it every peer.
        std::visit(
            [this](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                // Both key edges share one handler, with `down` true for NetKeyDown. A message of
                // another kind that the rules let through has no effect here.
                if constexpr (std::is_same_v<M, NetKeyDown> || std::is_same_v<M, NetKeyUp>) {
                    if (events_.key) events_.key(m.key, std::is_same_v<M, NetKeyDown>);
                } else if constexpr (std::is_same_v<M, NetName>) {
                    if (events_.name) events_.name(m);
                }
            },
            *message);
        if (!Alive(&peer)) return;
    }
    // Reached once Next has no more to give, so messages decoded ahead of the fault have already
    // been acted on.
    if (!sound) Drop(peer, peer.decoder.Fault());
}

// Compares addresses and never reads through the pointer, so it can be asked about a peer that has
// already been erased.
bool NetServer::Alive(const Peer* peer) const {
    for (const Peer& p : peers_)
        if (&p == peer) return true;
    return false;
}

void NetServer::Drop(Peer& peer, const std::string& why, bool checkFailed) {
    QTcpSocket* socket = peer.socket;
    // Removes the handlers set in Connected, so the later close does not call Gone for an erased
    // peer. The deleteLater connection has to be made after this, or it would be cut too.
    socket->disconnect();
    // What was written (a refusal, the end) still goes out before the close.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    // A copy: `why` may be the peer's own fault text, which goes with the peer.
    Gone(peer, std::string(why), checkFailed);
}

void NetServer::Gone(Peer& peer, const std::string& why, bool checkFailed) {
    // Copied now, since remove_if destroys the peer and its rules before the handlers are called.
    const bool wasGreeted = peer.rules.Greeted();
    const NetRole role = peer.rules.Role();
    // True when the line closed by itself or Drop's disconnect was done at once. Otherwise the
    // socket still has bytes to send and is deleted by the connection Drop made.
    if (peer.socket->state() == QAbstractSocket::UnconnectedState) {
        peer.socket->disconnect();
        peer.socket->deleteLater();
    }
    const bool wasJoiner = joiner_ == &peer;
    peers_.remove_if([&peer](const Peer& p) { return &p == &peer; });
    if (checkFailed) {
        if (wasJoiner) joiner_ = nullptr;
        if (events_.checkFailed) events_.checkFailed(role);
    } else if (wasJoiner) {
        // Cleared before the call, so Joined answers false inside `left` and no pointer to the
        // erased peer remains.
        joiner_ = nullptr;
        if (events_.left) events_.left(why);
    } else if (!why.empty() && events_.note) {
        events_.note(std::string(wasGreeted ? "A watcher was dropped: " : "A connection was refused: ") + why);
    }
}

void NetServer::Write(std::string_view text) {
    // Added even when nobody is connected, because later peers get it from FromStart. A peer not
    // yet greeted is skipped below for the same reason: it would otherwise get this text twice,
    // and ahead of its NetAccept.
    const std::string frames = stream_.Add(text);
    for (Peer& peer : peers_)
        if (peer.rules.Greeted()) Send(peer, frames);
}

bool NetServer::AskName(const std::string& prompt, const std::string& text) {
    if (!joiner_) return false;
    joiner_->rules.AskName();
    Send(*joiner_, EncodeNet(NetToPeer{NetNameWanted{prompt, text}}));
    return true;
}

void NetServer::End(int status) {
    ended_ = true;
    // The status travels as one byte, so only 0 to 255 arrive unchanged.
    const std::string end = EncodeNet(NetToPeer{NetEnd{static_cast<std::uint8_t>(status)}});
    // Each Drop erases the front peer, which ends the loop; a range-for would be left holding an
    // iterator to an erased element.
    while (!peers_.empty()) {
        Peer& peer = peers_.front();
        if (peer.rules.Greeted()) Send(peer, end);
        // The program may end at once: what is written goes out now.
        peer.socket->flush();
        // For the joiner this calls `left` with an empty reason, so that handler runs at the end
        // of the game too.
        Drop(peer, {});
    }
}

}  // namespace kelda::qt
