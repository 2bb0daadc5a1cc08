// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What waking 60 times a second costs this machine, with no work at all:
// a loop on the deadlines the game's timer keeps (its TickClock, on the
// monotonic clock), reported in the form of the game's tick statistics.
// Run beside the game, it shows which of the game's late ticks were the
// host's, and what waking alone costs there.
//
//   kelda-timer-floor [SECONDS]   (10)
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/logic/Clocks.h"
#include "platform/desktop/logic/TickClock.h"
#include "platform/desktop/logic/TickStats.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: kelda-timer-floor [SECONDS]\n");
        return 2;
    }
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (timer < 0) {
        std::perror("kelda-timer-floor: timerfd_create");
        return 1;
    }
    using kelda::qt::MonotonicNs;
    kelda::qt::TickClock clock;
    kelda::qt::TickStats stats;
    const std::int64_t start = MonotonicNs();
    const double cpuStart = kelda::qt::ProcessCpuSeconds();
    clock.Start(start, 0);  // the shortest interval: one tick a display frame
    for (auto ticks = static_cast<long>(seconds * 60); ticks > 0; --ticks) {
        const itimerspec next{{0, 0}, kelda::qt::MonotonicAt(clock.DueNs())};
        timerfd_settime(timer, TFD_TIMER_ABSTIME, &next, nullptr);
        std::uint64_t expirations = 0;
        while (read(timer, &expirations, sizeof expirations) < 0 && errno == EINTR) {
        }
        const std::int64_t now = MonotonicNs();
        clock.Ticked(now);
        stats.Ticked(now);
    }
    const double wall = static_cast<double>(MonotonicNs() - start) / 1e9;
    std::printf("bare 60 Hz timer: %s\n", stats.Summary(kelda::qt::ProcessCpuSeconds() - cpuStart, wall).c_str());
    close(timer);
    return 0;
}
