// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/logic/TickStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelda::qt {

void TickStats::Ticked(std::int64_t nowNs) {
    ++ticks_;
    // The first tick of a run only sets the starting point: ticks at 0, 16 and 33 ms leave two
    // intervals, 16 and 17.
    if (last_ != kNone) intervals_.push_back(nowNs - last_);
    last_ = nowNs;
}

std::int64_t TickStats::Percentile(double p) const {
    if (intervals_.empty()) return 0;
    // nth_element below reorders what it is given, so it works on a copy and the method can stay
    // const.
    std::vector<std::int64_t> sorted = intervals_;
    // Nearest rank: the smallest interval that p % of them do not exceed.
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    // With 10 intervals, p 50 gives rank 5 and index 4, and p 99 gives rank 10 and index 9. The
    // clamp lifts the rank 0 that p 0 gives to 1, the shortest interval.
    std::size_t index = std::clamp<std::size_t>(rank, 1, sorted.size()) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

std::int64_t TickStats::Longest() const {
    return intervals_.empty() ? 0 : *std::max_element(intervals_.begin(), intervals_.end());
}

std::string TickStats::Summary(double cpuSeconds, double wallSeconds) const {
    char intervals[100] = "no interval";
    if (!intervals_.empty())
        std::snprintf(intervals, sizeof intervals, "interval p50 %.2f ms, p99 %.2f ms, max %.2f ms",
                      static_cast<double>(Percentile(50)) / 1e6, static_cast<double>(Percentile(99)) / 1e6,
                      static_cast<double>(Longest()) / 1e6);
    char text[200];
    // A wall time of zero gives 0.0 % instead of a division by zero.
    std::snprintf(text, sizeof text, "%d ticks of %d timer events, %s, CPU %.2f s in %.2f s (%.1f %%)", ticks_,
                  Events(), intervals, cpuSeconds, wallSeconds,
                  wallSeconds > 0 ? 100.0 * cpuSeconds / wallSeconds : 0.0);
    return text;
}

}  // namespace kelda::qt
