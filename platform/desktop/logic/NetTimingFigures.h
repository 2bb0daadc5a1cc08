// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a host's and a joiner's timing logs (NetTimingLog) say together:
// how long a joiner's key takes to reach a tick, how long a tick takes to
// reach the joiner's screen, and the bytes between them. The n-th key edge
// the joiner sent is the n-th the host received (one TCP connection keeps
// their order); a key edge is used by the first tick the host begins after
// receiving it; the joiner's frame N shows the host's tick N, and it is
// live when the host began that tick after it had sent the stream so far.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelda::qt {

struct NetTimingKey {
    bool down = false;
    int key = 0;
    std::int64_t us = 0;
    bool operator==(const NetTimingKey&) const = default;
};
struct NetTimingTick {
    long tick = 0;
    std::int64_t us = 0;
    bool operator==(const NetTimingTick&) const = default;
};
struct NetTimingFrame {
    long tick = 0;
    std::int64_t us = 0;
    std::uint64_t bytesIn = 0, bytesOut = 0;
    bool operator==(const NetTimingFrame&) const = default;
};

// One process's log, in the order it was written.
struct NetTimingRecord {
    std::int64_t clockMonoUs = 0, clockRealUs = 0;
    std::vector<NetTimingKey> keys;
    std::vector<NetTimingTick> ticks;
    std::optional<std::int64_t> joinedUs;
    std::vector<NetTimingFrame> frames;

    // A wall-clock time (microseconds since 1970) on the log's monotonic clock.
    std::int64_t MonoFromReal(std::int64_t realUs) const { return realUs - (clockRealUs - clockMonoUs); }
};

// A line that is not one the log writes, with its number.
class NetTimingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws NetTimingError on a line it cannot read, or without the clock line.
NetTimingRecord ReadNetTiming(std::istream& in);

// Microseconds from each key-down the joiner sent within [fromUs, toUs) to
// the host's tick that used it; a key-down no tick followed has none. The
// pause key is no player's key and is left out. Throws NetTimingError when
// the two logs disagree on the edges sent and received.
std::vector<std::int64_t> KeyToTickUs(const NetTimingRecord& joiner, const NetTimingRecord& host,
                                      std::int64_t fromUs, std::int64_t toUs);

// Microseconds from each live host tick begun within [fromUs, toUs) to the
// joiner's frame of it.
std::vector<std::int64_t> TickToFrameUs(const NetTimingRecord& host, const NetTimingRecord& joiner,
                                        std::int64_t fromUs, std::int64_t toUs);

// When the joiner presented its first live frame.
std::optional<std::int64_t> FirstLiveFrameUs(const NetTimingRecord& host, const NetTimingRecord& joiner);

// The bytes a minute each way between the joiner's first and last frame
// within [fromUs, toUs); nothing with fewer than two frames there.
struct NetByteRates {
    double hostToJoiner = 0, joinerToHost = 0;
};
std::optional<NetByteRates> BytesPerMinute(const NetTimingRecord& joiner, std::int64_t fromUs, std::int64_t toUs);

// The nearest-rank percentile `p` (0-100] of `values`; nothing when empty.
std::optional<std::int64_t> Percentile(std::vector<std::int64_t> values, double p);

}  // namespace kelda::qt
