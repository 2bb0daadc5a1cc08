// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A watcher that comes late, against the real host: the game so far runs
// unheard and shows none of its boxes, on a screen (an Xvfb of the test's
// own), and the watcher ends as the host does, every check of the stream
// held.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>

#include "tests/net/FakePeer.h"
#include "tests/net/GameProcess.h"

namespace kelda::test {
namespace {

using namespace kelda::qt;

// The ticks of the host's stream, as a watcher from the start sees them.
class StreamReader {
public:
    StreamReader(quint16 port, const QString& code) {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        const std::string hello =
            EncodeNet(NetToHost{NetHello{kNetProtocolVersion, NetRole::kWatch, code.toStdString(), KELDA_VERSION}});
        socket_.write(hello.data(), static_cast<qint64>(hello.size()));
    }
    long Ticks() {
        decoder_.Feed(socket_.readAll().toStdString());
        while (std::optional<NetToPeer> next = decoder_.Next()) {
            const auto* lines = std::get_if<NetLines>(&*next);
            if (!lines) continue;
            for (std::size_t at = 0; at < lines->lines.size(); at = lines->lines.find('\n', at) + 1)
                if (lines->lines.compare(at, 4, "tick") == 0) ++ticks_;
        }
        return ticks_;
    }

private:
    QTcpSocket socket_;
    NetPeerDecoder decoder_;
    long ticks_ = 0;
};

// Answers the boxes the host's game opens, as they are announced: a name,
// OK, and to another game yes or no.
class BoxAnswerer {
public:
    explicit BoxAnswerer(GameProcess& game) : game_(game) {}
    // The boxes announced and not answered yet.
    qsizetype Waiting() {
        const qsizetype announced = game_.Errors().count("player: box ");
        return announced - answered_;
    }
    void Answer(bool anotherGame) {
        const QStringList said = game_.Errors().split('\n');
        for (; seen_ < said.size() - 1; ++seen_) {
            if (!said[seen_].startsWith("player: box ")) continue;
            ++answered_;
            if (said[seen_] == "player: box name") {
                game_.Order("type ACE");
            } else {
                game_.Order("answer OK");
                game_.Order(anotherGame ? "answer Yes" : "answer No");
            }
        }
    }

private:
    GameProcess& game_;
    qsizetype seen_ = 0, answered_ = 0;
};

// An X server of the test's own, so that boxes are shown at all.
class OwnXServer {
public:
    OwnXServer() {
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        WaitFor([&] {
            out_ += QString::fromLatin1(server_.readAllStandardOutput());
            return out_.contains('\n') || server_.state() == QProcess::NotRunning;
        });
        if (out_.contains('\n')) display_ = ':' + out_.section('\n', 0, 0).trimmed();
    }
    ~OwnXServer() {
        server_.kill();
        server_.waitForFinished(-1);
    }
    // Empty when the server did not come up.
    const QString& Display() const { return display_; }

private:
    QProcess server_;
    QString out_, display_;
};

// A bound for a stuck run only: the host plays at its own pace, slower on
// a busy machine.
constexpr int kPlayBoundMs = 180000;

bool AllZero(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == 0; });
}

TEST(CatchUp, ALateWatcherHearsNothingOfThePastAndEndsAsTheHostDoes) {
    GameProcess host({"--host=0"}, GameProcess::Player::kPreloaded);
    const std::optional<Hosting> hosting = WaitForHosting(host);
    ASSERT_TRUE(hosting) << host.Errors().toStdString();
    ASSERT_TRUE(host.WaitForError("player: ready")) << host.Errors().toStdString();
    StreamReader stream(hosting->port, hosting->code);

    // A game with shots, explosions and boxes in it, past its first checks;
    // then the host stays in a box, so that nothing sounds from the present.
    host.Order("press F5");
    host.Order("release F5");
    host.Order("press Ctrl");
    BoxAnswerer boxes(host);
    ASSERT_TRUE(WaitFor([&] {
        if (stream.Ticks() < 700) boxes.Answer(true);
        return (stream.Ticks() >= 700 && boxes.Waiting() > 0) || !host.Running();
    }, kPlayBoundMs)) << host.Errors().toStdString();
    ASSERT_TRUE(host.Running()) << host.Errors().toStdString();

    // The watcher's music is turned down: what it could hear is the cues.
    QTemporaryDir config, files;
    ASSERT_TRUE(config.isValid() && files.isValid());
    ASSERT_TRUE(QDir(config.path()).mkpath("KELDA"));
    QFile settings(config.filePath("KELDA/KELDA.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[DESKTOP]\nMusicVolume=0\n");
    settings.close();
    const QString heard = files.filePath("heard.raw");
    OwnXServer screen;
    ASSERT_FALSE(screen.Display().isEmpty()) << "Xvfb did not start";
    QProcessEnvironment env;
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", screen.Display());
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("SDL_AUDIODRIVER", "disk");
    // The disk driver's file, under both names SDL has read it by.
    env.insert("SDL_DISKAUDIOFILE", heard);
    env.insert("SDL_AUDIOFILE", heard);
    GameProcess watcher({"--watch", QString("127.0.0.1:%1").arg(hosting->port), hosting->code},
                        GameProcess::Player::kPreloaded, env);

    // The disk driver writes at the device's pace. These two seconds are
    // out before the host's game goes on: the catch-up, and maybe a quiet
    // present after it.
    constexpr qint64 kTwoSeconds = qint64{2} * 44100 * 2 * 2;
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(heard).size() >= kTwoSeconds || !watcher.Running(); }))
        << watcher.Errors().toStdString();
    ASSERT_TRUE(watcher.Running()) << watcher.Errors().toStdString();
    // The game so far had its boxes; none was shown for its moment.
    EXPECT_TRUE(watcher.WaitForError("player: ready")) << watcher.Errors().toStdString();
    EXPECT_FALSE(watcher.Errors().contains("player: box")) << watcher.Errors().toStdString();

    // The host's game goes on to its end: no other game.
    ASSERT_TRUE(WaitFor([&] {
        boxes.Answer(false);
        return !host.Running();
    }));
    const std::optional<int> hostStatus = host.WaitForExit();
    ASSERT_TRUE(hostStatus);
    EXPECT_EQ(watcher.WaitForExit(), hostStatus) << watcher.Errors().toStdString();
    EXPECT_FALSE(host.Errors().contains("went another way")) << host.Errors().toStdString();

    QFile file(heard);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray samples = file.readAll();
    ASSERT_GE(samples.size(), kTwoSeconds);
    EXPECT_TRUE(AllZero(samples.left(kTwoSeconds))) << "a sound of the past was heard";
}

}  // namespace
}  // namespace kelda::test
