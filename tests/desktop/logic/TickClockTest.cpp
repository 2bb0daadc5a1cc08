// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pacing of the game timer and its statistics, without a timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/desktop/logic/TickClock.h"
#include "platform/desktop/logic/TickStats.h"

namespace kelda::qt {
namespace {

// The times at which ticks are taken when every timer event arrives exactly
// when it was asked for, and events 1 ms apart at the most, over `seconds`.
std::vector<std::int64_t> TickTimes(int intervalMs, int seconds) {
    TickClock clock;
    std::int64_t now = 0;
    clock.Start(now, intervalMs);
    std::vector<std::int64_t> times;
    const std::int64_t end = std::int64_t{seconds} * 1'000'000'000;
    for (;;) {
        std::int64_t next = std::min(std::max(clock.DueNs(), now + 1), now + 1'000'000);
        if (next > end) break;
        now = next;
        if (clock.Due(now)) {
            clock.Ticked(now);
            times.push_back(now);
        }
    }
    return times;
}

TEST(QtPlatformTickClock, ShortIntervalsTickOnceAFrameLongOnesAtTheirOwnRate) {
    struct Case {
        int intervalMs, ticksIn10s;
    };
    const Case cases[] = {{1, 600}, {10, 600}, {16, 600}, {17, 588}, {20, 500}, {100, 100}, {500, 20}};
    for (const Case& c : cases) {
        std::vector<std::int64_t> times = TickTimes(c.intervalMs, 10);
        EXPECT_EQ(static_cast<int>(times.size()), c.ticksIn10s) << c.intervalMs << " ms";
        std::int64_t shortest = INT64_MAX;
        for (size_t i = 1; i < times.size(); ++i) shortest = std::min(shortest, times[i] - times[i - 1]);
        // Never two ticks within one display frame.
        EXPECT_GE(shortest, std::max<std::int64_t>(TickClock::kFrameNs, c.intervalMs * 1'000'000LL))
            << c.intervalMs << " ms";
    }
}

TEST(QtPlatformTickClock, AnEarlyEventWaitsAndAStallBringsNoBurst) {
    TickClock clock;
    clock.Start(0, 100);
    EXPECT_FALSE(clock.Due(99'999'999));
    EXPECT_TRUE(clock.Due(100'000'000));

    // A tick that ran 350 ms (a message box): the next one comes one period
    // after it, not four at once.
    clock.Ticked(450'000'000);
    EXPECT_FALSE(clock.Due(451'000'000));
    EXPECT_EQ(clock.DueNs(), 550'000'000);

    // Changing the interval starts a fresh period from then.
    clock.Start(460'000'000, 20);
    EXPECT_EQ(clock.DueNs(), 480'000'000);
}

TEST(QtPlatformTickStats, IntervalsOfUnbrokenRunsOnly) {
    TickStats stats;
    EXPECT_EQ(stats.Percentile(99), 0);
    EXPECT_EQ(stats.Summary(0.25, 0.5), "0 ticks of 0 timer events, no interval, CPU 0.25 s in 0.50 s (50.0 %)");
    // 100 ticks 16 ms apart but one 20 ms late, then a box, then two more,
    // then two timer events that ran no tick, then one more.
    std::int64_t t = 0;
    for (int i = 0; i < 100; ++i) stats.Ticked(t += i == 50 ? 20'000'000 : 16'000'000);
    stats.Break();
    stats.Ticked(t += 3'000'000'000);
    stats.Ticked(t += 17'000'000);
    stats.NoTick();
    stats.NoTick();
    stats.Ticked(t += 2'000'000'000);
    EXPECT_EQ(stats.Ticks(), 103);
    EXPECT_EQ(stats.Events(), 105);
    EXPECT_EQ(stats.Percentile(50), 16'000'000);
    EXPECT_EQ(stats.Percentile(99), 17'000'000);
    EXPECT_EQ(stats.Longest(), 20'000'000);  // neither the box's 3 s nor the 2 s without a tick
    EXPECT_EQ(stats.Summary(1.5, 60), "103 ticks of 105 timer events, interval p50 16.00 ms, p99 17.00 ms, "
                                      "max 20.00 ms, CPU 1.50 s in 60.00 s (2.5 %)");
}

}  // namespace
}  // namespace kelda::qt
