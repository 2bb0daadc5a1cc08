// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How many ticks the game ran and how evenly they came: the intervals
// between ticks of one unbroken run of the timer. A run breaks when the
// timer is switched or its interval changed, at a timer event that ran no
// tick (one that came while a box was open, or while a playback waited),
// and after a tick that ran longer than a period (it held a message box or
// a dialog), so the time spent in boxes is no interval.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelda::qt {

class TickStats {
public:
    // A timer event at `nowNs` ran a tick.
    void Ticked(std::int64_t nowNs);
    // A timer event ran none.
    void NoTick() {
        ++idleEvents_;
        Break();
    }
    // The next tick starts a fresh run.
    void Break() { last_ = kNone; }

    int Ticks() const { return ticks_; }
    int Events() const { return ticks_ + idleEvents_; }
    // Nanoseconds; 0 while there is no interval.
    std::int64_t Percentile(double p) const;
    std::int64_t Longest() const;
    // "N ticks of M timer events, interval p50 16.67 ms, p99 ... ms, max ... ms,
    // CPU ... s in ... s (... %)", "no interval" in place of the three
    // figures while there is none.
    std::string Summary(double cpuSeconds, double wallSeconds) const;

private:
    static constexpr std::int64_t kNone = -1;
    std::int64_t last_ = kNone;
    int ticks_ = 0;
    int idleEvents_ = 0;
    std::vector<std::int64_t> intervals_;
};

}  // namespace kelda::qt
