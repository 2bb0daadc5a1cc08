// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tick statistics of a real run (KELDA_TICK_STATS=1): they count the
// ticks the game ran, not the timer's events, and give the CPU share over
// the program's life, also when no tick ran at all.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <thread>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/time/GameTimer.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

// The statistics are asked for only while a test runs.
class TickStatsOn : public ::testing::Test {
protected:
    void SetUp() override { qputenv("KELDA_TICK_STATS", "1"); }
    void TearDown() override { qunsetenv("KELDA_TICK_STATS"); }
};

TEST_F(TickStatsOn, ARunWithoutATickGivesTheShareOfItsWholeLife) {
    GameTimer timer;  // made long after the process started, as in the game
    const QString line = QString::fromStdString(timer.StatsLine());
    const QRegularExpressionMatch figures =
        QRegularExpression(QStringLiteral("^0 ticks of 0 timer events, no interval, CPU ([0-9.]+) s in ([0-9.]+) s "
                                          "\\(([0-9.]+) %\\)$"))
            .match(line);
    ASSERT_TRUE(figures.hasMatch()) << line.toStdString();
    // No more than every core the whole time; and some CPU went into
    // starting Qt and the tests before this one.
    const double share = figures.captured(3).toDouble();
    EXPECT_LE(share, 100.0 * std::max(1u, std::thread::hardware_concurrency())) << line.toStdString();
    EXPECT_GT(share, 0.0) << line.toStdString();
}

TEST_F(TickStatsOn, CountTheTicksTheGameRanNotTheTimerEventsWhileABoxWasOpen) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    UseConfigFolder(config.path());
    auto host = std::make_unique<GameHost>(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)});
    host->SetExit([](int) {});
    ASSERT_TRUE(host->Start());
    const TickStats* stats = host->Platform().Timer().Stats();
    ASSERT_NE(stats, nullptr);
    Game& g = host->GameObject();

    host->Window().Action(MenuItem::mnuNewGame)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.gs.Ticks >= 5; }, 10'000));
    // The next tick opens the level's box; the timer goes on while it is
    // open, and its events there run no tick.
    g.gs.Score1 = 31;
    bool answered = false;
    QTimer answerer;
    answerer.callOnTimeout([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (answered || !box || !box->isVisible()) return;
        answered = true;
        const int events = stats->Events();
        EXPECT_TRUE(QTest::qWaitFor([&] { return stats->Events() >= events + 10; }, 10'000));
        box->button(QMessageBox::Ok)->click();
    });
    answerer.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; }, 10'000));
    answerer.stop();
    const int ticksAfterBox = g.gs.Ticks;
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.gs.Ticks >= ticksAfterBox + 5; }, 10'000));
    host->Window().Action(MenuItem::mnupause)->trigger();
    ASSERT_FALSE(host->Platform().TimerEnabled());

    // Every tick since the new game, each once, and none of the box's events.
    EXPECT_EQ(stats->Ticks(), g.gs.Ticks);
    EXPECT_GE(stats->Events(), stats->Ticks() + 10);
}

}  // namespace
}  // namespace kelda::qt
