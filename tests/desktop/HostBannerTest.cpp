// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hosting window says how to join, over the picture shown and not in
// the game's own, for as long as player 2's seat is free: a watcher leaves
// it up, a joiner takes it down, and it is back once the joiner leaves or
// its connection is lost.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QTcpSocket>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/logic/NetMessages.h"
#include "platform/desktop/net/JoinAddresses.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/HostInWindow.h"
#include "tests/net/FakePeer.h"

namespace kelda::qt {
namespace {

using test::FakeJoiner;

struct HostBanner : HostInWindow {
    Playfield* field = nullptr;
    QString code;
    quint16 port = 0;

    void StartHosting() {
        LaunchOptions launch;
        launch.hostPort = 0;
        ASSERT_NO_FATAL_FAILURE(Start(launch));
        field = host->Window().PlayfieldWidget();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(test::WaitFor([&] { return !field->Banner().isEmpty(); }));
        // What a friend reads off the screen is what lets it in.
        static const QRegularExpression command(QStringLiteral("^kelda --join [0-9.]+:([0-9]+) ([A-Z0-9]{6})$"));
        const QRegularExpressionMatch match = command.match(field->Banner().value(1));
        ASSERT_TRUE(match.hasMatch()) << field->Banner().join('\n').toStdString();
        port = static_cast<quint16>(match.captured(1).toUInt());
        code = match.captured(2);
    }
    std::unique_ptr<FakeJoiner> Greeted(NetRole role) {
        auto peer = std::make_unique<FakeJoiner>(port);
        EXPECT_TRUE(test::Greet(*peer, code, role));
        return peer;
    }
    bool BannerShown() {
        return test::WaitFor([&] { return !field->Banner().isEmpty(); });
    }
    bool BannerGone() {
        return test::WaitFor([&] { return field->Banner().isEmpty(); });
    }
    // Rows of the picture shown that differ from the game's own, above the
    // band at the foot where a note goes.
    int RowsDrawnOver() const {
        const QImage shown = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage game = host->Platform().SurfaceImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.size(), game.size());
        if (shown.size() != game.size()) return -1;
        int rows = 0;
        for (int y = 0; y < game.height() * 3 / 4; ++y)
            if (std::memcmp(shown.constScanLine(y), game.constScanLine(y), static_cast<std::size_t>(game.bytesPerLine())) != 0)
                ++rows;
        return rows;
    }
};

TEST_F(HostBanner, SaysHowToJoinAtEachAddressOfThisMachine) {
    ASSERT_NO_FATAL_FAILURE(StartHosting());
    QStringList expected{QStringLiteral("Player 2 joins with")};
    for (const QString& address : JoinAddressesOfThisMachine())
        expected.append(QStringLiteral("kelda --join %1:%2 %3").arg(address).arg(port).arg(code));
    EXPECT_EQ(field->Banner(), expected);
    EXPECT_GT(RowsDrawnOver(), 0);
}

TEST_F(HostBanner, StaysForWatchersAndIsGoneWhileAJoinerHoldsTheSeat) {
    ASSERT_NO_FATAL_FAILURE(StartHosting());
    const QStringList howToJoin = field->Banner();

    auto watcher = Greeted(NetRole::kWatch);
    // The watcher is in and its greeting handled; the seat is still free.
    EXPECT_EQ(field->Banner(), howToJoin);

    struct Departure {
        const char* what;
        void (*leave)(FakeJoiner&);
    };
    const Departure departures[] = {
        {"leaves", [](FakeJoiner& j) { j.Send(EncodeNet(NetToHost{NetLeave{}})); }},
        {"breaks the rules", [](FakeJoiner& j) { j.Send(test::RawFrame(0x7f, "")); }},
        {"is cut off", [](FakeJoiner& j) { j.Abort(); }},
        {"went another way",
         [](FakeJoiner& j) { j.Send(EncodeNet(NetToHost{NetLeave{NetLeaveReason::kCheckFailed}})); }},
    };
    for (const Departure& d : departures) {
        SCOPED_TRACE(d.what);
        auto joiner = Greeted(NetRole::kJoin);
        ASSERT_TRUE(BannerGone());
        EXPECT_EQ(RowsDrawnOver(), 0);
        d.leave(*joiner);
        ASSERT_TRUE(BannerShown());
        EXPECT_EQ(field->Banner(), howToJoin);
        EXPECT_GT(RowsDrawnOver(), 0);
    }
}

TEST_F(HostBanner, StandsAsideWhileTheHostPlaysAlone) {
    ASSERT_NO_FATAL_FAILURE(StartHosting());
    const QStringList howToJoin = field->Banner();
    // Each menu item's handler has run when its key's click returns: no
    // wait, which would let the game run on into a box nobody answers.
    QTest::keyClick(&host->Window(), Qt::Key_F5);  // a new game
    EXPECT_TRUE(field->Banner().isEmpty());
    QTest::keyClick(&host->Window(), Qt::Key_F2);  // paused: a moment to join
    EXPECT_EQ(field->Banner(), howToJoin);
    QTest::keyClick(&host->Window(), Qt::Key_F2);
    EXPECT_TRUE(field->Banner().isEmpty());
    QTest::keyClick(&host->Window(), Qt::Key_F2);  // paused again, to leave
}

}  // namespace
}  // namespace kelda::qt
