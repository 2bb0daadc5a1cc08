// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/TickClock.h"

#include <algorithm>

namespace kelda::qt {

void TickClock::Start(std::int64_t now, int intervalMs) {
    // Widened to 64 bits before multiplying, so a long interval cannot overflow an int. An
    // interval of 10 ms, or of 0, becomes kFrameNs, 16,666,666 ns.
    period_ = std::max<std::int64_t>(std::int64_t{intervalMs} * 1'000'000, kFrameNs);
    due_ = now + period_;
}

void TickClock::Ticked(std::int64_t now) {
    due_ += period_;
    if (due_ <= now) due_ = now + period_;
}

}  // namespace kelda::qt
