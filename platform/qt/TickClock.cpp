/*
 * Tracks when a repeating timer is next due, in nanoseconds: Start sets the first due time,
 * DelayMs gives the wait, and Ticked moves it on.
 */
#include "platform/qt/TickClock.h"

#include <algorithm>

namespace kelda::qt {

void TickClock::Start(std::int64_t now, int intervalMs) {
    period_ = std::max<std::int64_t>(std::int64_t{intervalMs} * 1'000'000, kFrameNs);
    due_ = now + period_;
}

int TickClock::DelayMs(std::int64_t now) const {
    if (now >= due_) return 0;
    return static_cast<int>((due_ - now + 999'999) / 1'000'000);
}

void TickClock::Ticked(std::int64_t now) {
    due_ += period_;
    // A tick more than a period late drops the missed periods instead of catching up in a burst.
    if (due_ <= now) due_ = now + period_;
}

}  // namespace kelda::qt
