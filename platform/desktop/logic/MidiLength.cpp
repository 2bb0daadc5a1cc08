// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/MidiLength.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace kelda::qt {

namespace {

// A cursor over bytes it does not own, which must outlive it. pos_ never passes the end, so Left()
// can't wrap below zero. Reads that run out of bytes return nothing, but keep what they had
// consumed.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - pos_; }
    bool Skip(std::size_t n) {
        if (n > Left()) return false;
        pos_ += n;
        return true;
    }
    std::optional<uint32_t> Byte() {
        if (AtEnd()) return std::nullopt;
        return uint8_t(bytes_[pos_++]);
    }
    // Takes up to 4 bytes, as many as the value holds. The bytes 07 A1 20 give 500000.
    std::optional<uint32_t> BigEndian(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            auto b = Byte();
            if (!b) return std::nullopt;
            value = value << 8 | *b;
        }
        return value;
    }
    // Seven bits a byte, highest first, with the top bit set on all but the last: 81 48 gives 1 *
    // 128 + 72 = 200. A number that goes on past four bytes is refused.
    std::optional<uint32_t> VariableLength() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            auto b = Byte();
            if (!b) return std::nullopt;
            value = value << 7 | (*b & 0x7F);
            if (!(*b & 0x80)) return value;
        }
        return std::nullopt;
    }
    // Gives fewer bytes when fewer are left, so callers compare the length with Left() first.
    std::string_view Take(std::size_t n) {
        std::string_view part = bytes_.substr(pos_, n);
        pos_ += part.size();
        return part;
    }
    bool Starts(std::string_view tag) const { return bytes_.substr(pos_).starts_with(tag); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// A multimap, as several tempo changes may share a tick; it also keeps them sorted by time.
struct Track {
    uint64_t endTick = 0;
    std::multimap<uint64_t, uint32_t> tempos;  // tick -> microseconds a quarter note
};

// Walks the events, adding up their deltas, and keeps the tempo changes and the last tick.
// Everything else is read just far enough to find where the next event starts. An event cut short
// makes the whole track fail.
std::optional<Track> ReadTrack(std::string_view data) {
    Reader r(data);
    Track track;
    uint64_t tick = 0;
    uint32_t status = 0;  // running status
    while (!r.AtEnd()) {
        auto delta = r.VariableLength();
        auto first = r.Byte();
        if (!delta || !first) return std::nullopt;
        tick += *delta;
        if (*first == 0xFF) {
            auto type = r.Byte();
            auto length = r.VariableLength();
            if (!type || !length || *length > r.Left()) return std::nullopt;
            // Take moves `r` past the event whatever its type, so unknown meta events need no
            // handling of their own.
            Reader meta(r.Take(*length));
            if (*type == 0x51 && *length == 3) track.tempos.emplace(tick, *meta.BigEndian(3));
            // The end marker's own delta is already in `tick`, so silence after the last note
            // counts. Bytes behind the marker are ignored.
            if (*type == 0x2F) break;  // end of track
        } else if (*first == 0xF0 || *first == 0xF7) {
            auto length = r.VariableLength();
            if (!length || !r.Skip(*length)) return std::nullopt;
        } else {
            std::size_t dataBytes;
            // Status bytes have the top bit set. A byte without it is the first data byte of an
            // event that repeats the last status.
            if (*first & 0x80) {
                status = *first;
                // The mask leaves 0xC0 for both 0xC0-0xCF and 0xD0-0xDF; a note-on, 0x90, gives
                // 0x80 and so two bytes.
                dataBytes = (status & 0xE0) == 0xC0 ? 1 : 2;  // program change, channel pressure: 1
            } else {
                if (!status) return std::nullopt;
                dataBytes = ((status & 0xE0) == 0xC0 ? 1 : 2) - 1;  // the first data byte was read
            }
            if (!r.Skip(dataBytes)) return std::nullopt;
        }
    }
    track.endTick = tick;
    return track;
}

// All tracks together: tempo changes from any track hold for the whole piece.
struct Timing {
    uint32_t division = 0;
    uint64_t endTick = 0;
    std::multimap<uint64_t, uint32_t> tempos;
};

// Shared by both public functions, which turn its ticks into seconds or back.
std::optional<Timing> ReadTiming(std::string_view file) {
    Reader r(file);
    if (!r.Starts("MThd") || !r.Skip(4)) return std::nullopt;
    auto headerLength = r.BigEndian(4);
    if (!headerLength || *headerLength < 6 || *headerLength > r.Left()) return std::nullopt;
    // A reader of its own, so a header longer than 6 bytes is passed over whole.
    Reader header(r.Take(*headerLength));
    header.BigEndian(2);  // format: the tracks of every format are timed the same way here
    auto trackCount = header.BigEndian(2);
    auto division = header.BigEndian(2);
    // The division ends up as a divisor, so 0 is refused here.
    if (!trackCount || !division || *division == 0) return std::nullopt;

    Timing timing;
    timing.division = *division;
    uint32_t tracksRead = 0;
    // 8 bytes are a chunk's tag and length. A file with fewer tracks than its header says still
    // passes if it has at least one.
    while (tracksRead < *trackCount && r.Left() >= 8) {
        bool isTrack = r.Starts("MTrk");
        r.Skip(4);
        auto length = r.BigEndian(4);
        if (!length || *length > r.Left()) return std::nullopt;
        std::string_view data = r.Take(*length);
        // Not counted as a track, so the header's count still covers the real ones.
        if (!isTrack) continue;  // chunks of other kinds are skipped
        auto track = ReadTrack(data);
        if (!track) return std::nullopt;
        // The piece lasts as long as its longest track.
        timing.endTick = std::max(timing.endTick, track->endTick);
        timing.tempos.merge(track->tempos);
        ++tracksRead;
    }
    if (tracksRead == 0) return std::nullopt;
    return timing;
}

// SMPTE timing: ticks a second, the same all through.
double SmpteTicksPerSecond(uint32_t division) {
    // The high byte is the frame rate as a negative number, the low byte the ticks a frame: 0xE728
    // gives 25 * 40 = 1000 ticks a second.
    int framesPerSecond = -int8_t(division >> 8);
    // 29 stands for 30 drop-frame, which runs at 29.97 frames a second.
    double rate = framesPerSecond == 29 ? 29.97 : framesPerSecond;
    return rate * (division & 0xFF);
}

}  // namespace

// Adds up the stretches between tempo changes, each at its own tempo. With 480 ticks a quarter
// note, 960 ticks at 500000 take 1 s, and 960 more at 250000 take 0.5 s: 1.5 s in all.
std::optional<double> MidiLengthSeconds(std::string_view file) {
    std::optional<Timing> timing = ReadTiming(file);
    if (!timing) return std::nullopt;
    const uint64_t endTick = timing->endTick;
    // The top bit marks SMPTE timing, where tempo changes play no part.
    if (timing->division & 0x8000) {
        double ticksPerSecond = SmpteTicksPerSecond(timing->division);
        return ticksPerSecond > 0 ? std::optional<double>(static_cast<double>(endTick) / ticksPerSecond) : std::nullopt;
    }
    double seconds = 0;
    uint64_t tick = 0;
    uint32_t tempo = 500000;  // 120 beats a minute until told otherwise
    for (auto [at, next] : timing->tempos) {
        // The changes come in order of tick, so the first one at or past the end finishes the
        // search.
        if (at >= endTick) break;
        seconds += double(at - tick) * tempo / (1e6 * timing->division);
        tick = at;
        tempo = next;
    }
    seconds += double(endTick - tick) * tempo / (1e6 * timing->division);
    return seconds;
}

// Walks the same stretches as MidiLengthSeconds the other way round. In its example 1.25 s gives
// 960 + 0.25 * 1e6 * 480 / 250000 = tick 1440. Fractions of a tick are cut off.
std::optional<long long> MidiTickAtSeconds(std::string_view file, double seconds) {
    std::optional<Timing> timing = ReadTiming(file);
    if (!timing || seconds < 0) return std::nullopt;
    if (timing->division & 0x8000) {
        double ticksPerSecond = SmpteTicksPerSecond(timing->division);
        if (ticksPerSecond <= 0) return std::nullopt;
        return static_cast<long long>(seconds * ticksPerSecond);
    }
    double elapsed = 0;
    uint64_t tick = 0;
    uint32_t tempo = 500000;
    for (auto [at, next] : timing->tempos) {
        const double span = double(at - tick) * tempo / (1e6 * timing->division);
        // Stops at the stretch that holds the time asked for; a time exactly on a change already
        // counts to the new tempo.
        if (elapsed + span > seconds) break;
        elapsed += span;
        tick = at;
        tempo = next;
    }
    // Not held to the end of the piece: a later time gives a tick beyond it, at the last tempo.
    return static_cast<long long>(double(tick) + (seconds - elapsed) * 1e6 * timing->division / tempo);
}

}  // namespace kelda::qt
