// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A watcher of the tests' own at the real host: it keeps the text of the
// host's stream as it arrives, so that a test can look for the lines the
// host wrote (a key going down, the ticks going on) and for its end.
#pragma once

#include <QTcpSocket>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/desktop/logic/NetMessages.h"
#include "tests/net/WaitFor.h"

namespace kelda::test {

class StreamWatcher {
public:
    StreamWatcher(quint16 port, const QString& code) {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { Read(); });
        socket_.connectToHost(QHostAddress::LocalHost, port);
        const std::string hello = kelda::qt::EncodeNet(kelda::qt::NetToHost{kelda::qt::NetHello{
            kelda::qt::kNetProtocolVersion, kelda::qt::NetRole::kWatch, code.toStdString(), KELDA_VERSION}});
        socket_.write(hello.data(), static_cast<qint64>(hello.size()));
    }

    // Waits until the stream from FROM on holds TEXT; where TEXT ends.
    std::optional<std::size_t> WaitForText(const std::string& text, std::size_t from = 0) {
        std::optional<std::size_t> found;
        WaitFor([&] {
            const std::size_t at = text_.find(text, std::min(from, text_.size()));
            if (at != std::string::npos) found = at + text.size();
            return found || Over();
        });
        return found;
    }
    // Waits until the stream from FROM on holds COUNT lines that are TEXT.
    bool WaitForLines(const std::string& line, int count, std::size_t from = 0) {
        for (int i = 0; i < count; ++i) {
            const std::optional<std::size_t> next = WaitForText('\n' + line + '\n', from);
            if (!next) return false;
            from = *next - 1;  // its line feed begins the next line
        }
        return true;
    }
    // The host's exit status once the host has said its game ended.
    std::optional<int> WaitForEnd() {
        WaitFor([&] { return Over(); });
        return status_;
    }

    const std::string& Text() const { return text_; }
    // Where to look for what comes from now on: the line feed that ends the
    // stream so far.
    std::size_t Mark() const { return text_.empty() ? 0 : text_.size() - 1; }

private:
    bool Over() const { return status_ || decoder_.Failed() || socket_.state() == QAbstractSocket::UnconnectedState; }

    void Read() {
        decoder_.Feed(socket_.readAll().toStdString());
        while (std::optional<kelda::qt::NetToPeer> message = decoder_.Next())
            std::visit(
                [this](const auto& m) {
                    using M = std::decay_t<decltype(m)>;
                    if constexpr (std::is_same_v<M, kelda::qt::NetLines>) text_ += m.lines;
                    else if constexpr (std::is_same_v<M, kelda::qt::NetEnd>) status_ = m.status;
                },
                *message);
    }

    QTcpSocket socket_;
    kelda::qt::NetPeerDecoder decoder_;
    std::string text_;
    std::optional<int> status_;
};

}  // namespace kelda::test
