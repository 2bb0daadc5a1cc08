// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real joiner refused by the real host, for a wrong join code and for
// another version of the game: the joiner says why and ends with status 1,
// and the host's game goes on.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "tests/net/GameProcess.h"
#include "tests/net/StreamWatcher.h"

namespace kelda::test {
namespace {

using namespace kelda::qt;

// Stands between one joiner and the host and passes everything on, except
// that the joiner's greeting names another version of the game: the joiner
// looks to the host like another version's.
class OtherVersion {
public:
    explicit OtherVersion(quint16 hostPort) : hostPort_(hostPort) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { Accept(); });
    }
    quint16 Port() const { return server_.serverPort(); }

private:
    void Accept() {
        joiner_.reset(server_.nextPendingConnection());
        QObject::connect(joiner_.get(), &QTcpSocket::readyRead, [this] { FromJoiner(); });
        QObject::connect(&host_, &QTcpSocket::readyRead, [this] { joiner_->write(host_.readAll()); });
        QObject::connect(&host_, &QTcpSocket::disconnected, [this] { joiner_->disconnectFromHost(); });
        host_.connectToHost(QHostAddress::LocalHost, hostPort_);
    }
    void FromJoiner() {
        const QByteArray bytes = joiner_->readAll();
        if (greeted_) {
            host_.write(bytes);
            return;
        }
        decoder_.Feed(bytes.toStdString());
        if (std::optional<NetToHost> first = decoder_.Next()) {
            greeted_ = true;
            if (auto* hello = std::get_if<NetHello>(&*first)) hello->version = "0.0.0-other";
            host_.write(QByteArray::fromStdString(EncodeNet(*first)));
        }
    }

    quint16 hostPort_;
    QTcpServer server_;
    std::unique_ptr<QTcpSocket> joiner_;
    QTcpSocket host_;
    NetHostDecoder decoder_;
    bool greeted_ = false;
};

TEST(NetRefusal, AWrongCodeOrAnotherVersionIsRefusedAtTheJoinerAndTheGameGoesOn) {
    GameProcess host({"--host=0"}, GameProcess::Player::kPreloaded);
    const std::optional<Hosting> hosting = WaitForHosting(host);
    ASSERT_TRUE(hosting) << host.Errors().toStdString();
    StreamWatcher stream(hosting->port, hosting->code);
    ASSERT_TRUE(host.WaitForError("player: ready\n")) << host.Errors().toStdString();
    host.Order("press F5");
    ASSERT_TRUE(stream.WaitForText("\nclick mnuNewGame\n"));

    QString wrongCode = hosting->code;
    wrongCode[0] = wrongCode[0] == 'A' ? 'B' : 'A';
    const OtherVersion otherVersion(hosting->port);
    struct Case {
        const char* what;
        quint16 port;
        QString code;
        QString says;
    };
    const Case cases[] = {
        {"a wrong join code", hosting->port, wrongCode, "kelda: The host refused the join code.\n"},
        {"another version", otherVersion.Port(), hosting->code,
         "kelda: The host runs version " KELDA_VERSION " of the game (protocol 1), this is version "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameProcess joiner({"--join", QString("127.0.0.1:%1").arg(c.port), c.code});
        EXPECT_EQ(joiner.WaitForExit(), 1);
        EXPECT_TRUE(joiner.Errors().contains(c.says)) << joiner.Errors().toStdString();
        // The host's game goes on: its ticks keep coming.
        EXPECT_TRUE(stream.WaitForLines("tick", 10, stream.Mark()));
        EXPECT_TRUE(host.Running());
    }
}

}  // namespace
}  // namespace kelda::test
