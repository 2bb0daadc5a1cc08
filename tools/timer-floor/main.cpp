// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What waking 60 times a second costs this machine, with no work at all:
// a loop on the same absolute monotonic deadlines the game's timer keeps,
// reported in the form of the game's tick statistics. Run beside the game,
// it shows which of the game's late ticks were the host's, and what waking
// alone costs there.
//
//   kelda-timer-floor [SECONDS]   (10)
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/qt/TickStats.h"

namespace {

constexpr std::int64_t kPeriodNs = 16'666'667;

std::int64_t Now(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

timespec At(std::int64_t ns) { return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)}; }

}  // namespace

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
    kelda::qt::TickStats stats;
    const std::int64_t start = Now(CLOCK_MONOTONIC);
    const std::int64_t cpuStart = Now(CLOCK_PROCESS_CPUTIME_ID);
    const auto ticks = static_cast<std::int64_t>(seconds * 60);
    for (std::int64_t n = 1; n <= ticks; ++n) {
        const itimerspec next{{0, 0}, At(start + n * kPeriodNs)};
        timerfd_settime(timer, TFD_TIMER_ABSTIME, &next, nullptr);
        std::uint64_t expirations = 0;
        while (read(timer, &expirations, sizeof expirations) < 0 && errno == EINTR) {
        }
        stats.Ticked(Now(CLOCK_MONOTONIC));
    }
    const double wall = static_cast<double>(Now(CLOCK_MONOTONIC) - start) / 1e9;
    const double cpu = static_cast<double>(Now(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / 1e9;
    std::printf("bare 60 Hz timer: %s\n", stats.Summary(cpu, wall).c_str());
    close(timer);
    return 0;
}
