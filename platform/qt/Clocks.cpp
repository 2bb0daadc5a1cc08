// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/Clocks.h"

namespace kelda::qt {

// Reads the system's clocks as single numbers and splits a nanosecond count back into a timespec.
std::int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// 1'500'000'000 becomes 1 s and 500'000'000 ns. A negative count would give a negative tv_nsec.
timespec MonotonicAt(std::int64_t ns) {
    return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace kelda::qt
