// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/Clocks.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace kelda::qt {

// Time on this clock does not jump when the wall clock is set, so differences between two readings
// hold.
std::int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Splits what MonotonicNs joined: 2'500'000'000 becomes 2 s and 500'000'000 ns. Takes ns from 0
// up, since % keeps a minus sign.
timespec MonotonicAt(std::int64_t ns) {
    return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

// Gives 0.0 when the stat line can't be read or parsed.
double ProcessLifeSeconds() {
    // Field 22 of /proc/self/stat: the start in clock ticks since boot,
    // after the program's name in parentheses, which may hold anything.
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The last parenthesis, because the name may itself contain one.
    const std::size_t name = stat.rfind(')');
    if (name == std::string::npos) return 0.0;
    std::istringstream fields(stat.substr(name + 1));
    std::string skipped;
    // The first field after the name is number 3, so this skips 19 fields and leaves the stream at
    // field 22.
    for (int field = 3; field < 22; ++field) fields >> skipped;
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return 0.0;
    timespec now{};
    // Start ticks count from boot with suspended time included, as CLOCK_BOOTTIME does;
    // CLOCK_MONOTONIC leaves that time out.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double start = static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace kelda::qt
