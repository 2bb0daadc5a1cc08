// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/NetTimingLog.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/logic/Clocks.h"

namespace kelda::qt {
// Whole microseconds; the division drops the rest.
std::int64_t NetTimingLog::NowUs() { return MonotonicNs() / 1000; }

NetTimingLog NetTimingLog::FromEnvironment() {
    const char* path = std::getenv(kNetTimingVariable);
    // An unset variable and an empty one both give a log that is off.
    return NetTimingLog(path ? path : "");
}

NetTimingLog::NetTimingLog(const std::string& path) {
    // file_ stays null, which is what every writing method tests first.
    if (path.empty()) return;
    // Mode "w" empties a file left from an earlier run, so a log holds one run with one clock
    // line.
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) {
        std::fprintf(stderr, "kelda: %s: cannot write %s: %s\n", kNetTimingVariable, path.c_str(),
                     std::strerror(errno));
        return;
    }
    // A line at a time: a program killed loses none, and the cost is the log's alone.
    std::setvbuf(file_.get(), nullptr, _IOLBF, 0);
    const auto real = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // Written before any other line can be, as ReadNetTiming demands. The two clocks are read one
    // right after the other; MonoFromReal relies on their difference.
    std::fprintf(file_.get(), "clock %" PRId64 " %" PRId64 "\n", NowUs(), static_cast<std::int64_t>(real.count()));
}

void NetTimingLog::Key(bool down, int key) {
    if (!file_) return;
    std::fprintf(file_.get(), "key %s %d %" PRId64 "\n", down ? "down" : "up", key, NowUs());
}

void NetTimingLog::Joined() {
    if (!file_) return;
    std::fprintf(file_.get(), "joined %" PRId64 "\n", NowUs());
}

void NetTimingLog::Tick(long tick, std::int64_t beganUs) {
    if (!file_) return;
    // The time comes from the caller, unlike in the other lines, so the tick may be logged after
    // it began. ReadNetTiming still wants ticks in order.
    std::fprintf(file_.get(), "tick %ld %" PRId64 "\n", tick, beganUs);
}

void NetTimingLog::Frame(long tick, std::uint64_t bytesIn, std::uint64_t bytesOut) {
    if (!file_) return;
    std::fprintf(file_.get(), "frame %ld %" PRId64 " %" PRIu64 " %" PRIu64 "\n", tick, NowUs(), bytesIn, bytesOut);
}

}  // namespace kelda::qt
