// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When Timer1's next tick is due. Intervals shorter than a display frame
// tick once a frame; longer ones keep their own period. Times are
// nanoseconds on any steady clock, so the pacing can be checked without one.
#pragma once

#include <cstdint>

namespace kelda::qt {

class TickClock {
public:
    static constexpr std::int64_t kFrameNs = 1'000'000'000 / 60;

    // Starts counting a fresh period at `now` (enabling the timer or
    // changing its interval restarts the count, as a window timer does).
    void Start(std::int64_t now, int intervalMs);
    std::int64_t PeriodNs() const { return period_; }
    bool Due(std::int64_t now) const { return now >= due_; }
    // When the next tick is due.
    std::int64_t DueNs() const { return due_; }
    // A tick was taken at `now`: the next one is due one period after this
    // one was; after a long stall it is one period from now, with no burst
    // of catch-up ticks.
    void Ticked(std::int64_t now);

private:
    std::int64_t period_ = kFrameNs;
    std::int64_t due_ = 0;
};

}  // namespace kelda::qt
