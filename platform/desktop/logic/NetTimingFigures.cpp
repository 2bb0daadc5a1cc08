// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/NetTimingFigures.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/desktop/logic/NetMessages.h"

namespace kelda::qt {
namespace {

// Reads the words of one line into `fields`; false unless they are all
// there and nothing follows them.
template <typename... Field>
bool Fields(std::istringstream& words, Field&... fields) {
    (words >> ... >> fields);
    // Reading up to the line's end sets eof, not fail, so a complete line passes. The fail test
    // must come before the read of `more`, which itself fails on a good line.
    std::string more;
    return !words.fail() && !(words >> more);
}

[[noreturn]] void Bad(int number, const std::string& line, const std::string& why) {
    throw NetTimingError("line " + std::to_string(number) + ": " + why + ": " + line);
}

// The first of `ticks` begun at or after `us`; they are in the order begun.
std::vector<NetTimingTick>::const_iterator FirstTickFrom(const std::vector<NetTimingTick>& ticks, std::int64_t us) {
    // Binary search, resting on ReadNetTiming having refused ticks whose time goes back. With
    // ticks at 100 and 200, 150 and 200 both give the second and 201 gives the end.
    return std::lower_bound(ticks.begin(), ticks.end(), us,
                            [](const NetTimingTick& tick, std::int64_t at) { return tick.us < at; });
}

// The host's tick `number`, when it was live for the joiner.
const NetTimingTick* LiveTick(const NetTimingRecord& host, long number) {
    // Without a joined line no tick was live, so the figures built on this come out empty.
    if (!host.joinedUs) return nullptr;
    const auto at = std::lower_bound(host.ticks.begin(), host.ticks.end(), number,
                                     [](const NetTimingTick& tick, long n) { return tick.tick < n; });
    // The search stops at the first number not below the one asked for, so a number missing from
    // the log lands on a later tick and is refused here. The pointer returned is into host.ticks
    // and holds only while that vector is unchanged.
    if (at == host.ticks.end() || at->tick != number || at->us < *host.joinedUs) return nullptr;
    return &*at;
}

}  // namespace

NetTimingRecord ReadNetTiming(std::istream& in) {
    NetTimingRecord record;
    std::string line;
    bool clock = false;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        // A blank line leaves `word` empty: it fails here before the clock line, and as an unknown
        // line after it.
        if (!clock && word != "clock") Bad(number, line, "the clock line must come first");
        if (word == "clock") {
            if (clock) Bad(number, line, "a second clock line");
            if (!Fields(words, record.clockMonoUs, record.clockRealUs)) Bad(number, line, "not a clock line");
            clock = true;
        } else if (word == "key") {
            std::string edge;
            NetTimingKey key;
            if (!Fields(words, edge, key.key, key.us) || (edge != "down" && edge != "up"))
                Bad(number, line, "not a key line");
            key.down = edge == "down";
            record.keys.push_back(key);
        } else if (word == "joined") {
            std::int64_t us = 0;
            if (!Fields(words, us)) Bad(number, line, "not a joined line");
            // LiveTick compares against a single join time, so a log with two joiners can't be
            // measured.
            if (record.joinedUs) Bad(number, line, "a second joiner");
            record.joinedUs = us;
        } else if (word == "tick") {
            NetTimingTick tick;
            if (!Fields(words, tick.tick, tick.us)) Bad(number, line, "not a tick line");
            // Both binary searches need this order. Numbers must rise strictly, while two ticks
            // may share a time.
            if (!record.ticks.empty() && (tick.tick <= record.ticks.back().tick || tick.us < record.ticks.back().us))
                Bad(number, line, "a tick out of order");
            record.ticks.push_back(tick);
        } else if (word == "frame") {
            NetTimingFrame frame;
            if (!Fields(words, frame.tick, frame.us, frame.bytesIn, frame.bytesOut)) Bad(number, line, "not a frame line");
            record.frames.push_back(frame);
        } else {
            Bad(number, line, "not a line of the log");
        }
    }
    // An empty log never enters the loop and is caught here.
    if (!clock) throw NetTimingError("no clock line");
    return record;
}

std::vector<std::int64_t> KeyToTickUs(const NetTimingRecord& joiner, const NetTimingRecord& host,
                                      std::int64_t fromUs, std::int64_t toUs) {
    const std::vector<NetTimingKey>& sent = joiner.keys;
    const std::vector<NetTimingKey>& received = host.keys;
    // Fewer edges received than sent is no error: the last ones may not have arrived when the
    // host's log ended.
    if (received.size() > sent.size()) throw NetTimingError("the host received key edges the joiner never sent");
    std::vector<std::int64_t> delays;
    for (std::size_t i = 0; i < received.size(); ++i) {
        // Checked before anything is filtered out, since key-ups and pause edges take part in the
        // pairing by position as well.
        if (sent[i].down != received[i].down || sent[i].key != received[i].key)
            throw NetTimingError("key edge " + std::to_string(i + 1) + " was sent as one key and received as another");
        if (!sent[i].down || sent[i].key == kNetKeyPause || sent[i].us < fromUs || sent[i].us >= toUs) continue;
        // Sent at 1000, received at 1400, with ticks at 1300 and 1700: the second tick is the one
        // that used the key, and the delay is 700. The times are subtracted directly, so both logs
        // must come from one machine's clock.
        const auto used = FirstTickFrom(host.ticks, received[i].us);
        if (used != host.ticks.end()) delays.push_back(used->us - sent[i].us);
    }
    return delays;
}

std::vector<std::int64_t> TickToFrameUs(const NetTimingRecord& host, const NetTimingRecord& joiner,
                                        std::int64_t fromUs, std::int64_t toUs) {
    std::vector<std::int64_t> delays;
    for (const NetTimingFrame& frame : joiner.frames) {
        // The window applies to the time the host began the tick, not to the frame's time, so a
        // frame presented after `toUs` still counts if its tick began before it. Frames of ticks
        // that weren't live are passed over, as their delay would measure the catching up.
        const NetTimingTick* tick = LiveTick(host, frame.tick);
        if (tick && tick->us >= fromUs && tick->us < toUs) delays.push_back(frame.us - tick->us);
    }
    return delays;
}

std::optional<std::int64_t> FirstLiveFrameUs(const NetTimingRecord& host, const NetTimingRecord& joiner) {
    for (const NetTimingFrame& frame : joiner.frames)
        if (LiveTick(host, frame.tick)) return frame.us;
    return std::nullopt;
}

std::optional<NetByteRates> BytesPerMinute(const NetTimingRecord& joiner, std::int64_t fromUs, std::int64_t toUs) {
    const NetTimingFrame* first = nullptr;
    const NetTimingFrame* last = nullptr;
    for (const NetTimingFrame& frame : joiner.frames) {
        if (frame.us < fromUs || frame.us >= toUs) continue;
        if (!first) first = &frame;
        last = &frame;
    }
    // A single frame is both first and last, so this one test covers it as well as two frames at
    // the same time, which would divide by zero below.
    if (!first || last->us == first->us) return std::nullopt;
    const double minutes = static_cast<double>(last->us - first->us) / 60e6;
    // The counters are running totals, so the difference of two frames is what passed between
    // them: 3000 bytes over 30 seconds, half a minute, give 6000 a minute.
    return NetByteRates{static_cast<double>(last->bytesIn - first->bytesIn) / minutes,
                        static_cast<double>(last->bytesOut - first->bytesOut) / minutes};
}

std::optional<std::int64_t> Percentile(std::vector<std::int64_t> values, double p) {
    if (values.empty()) return std::nullopt;
    // Of 10 values, p = 95 gives rank ceil(9.5) = 10, the largest, and p = 50 gives rank 5, at
    // index 4. The clamp keeps the rank within 1 and the size, and needs the empty case gone
    // first.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const auto index = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    // Puts only the wanted value in its sorted place and shuffles the rest, which is why `values`
    // is taken as a copy.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

}  // namespace kelda::qt
