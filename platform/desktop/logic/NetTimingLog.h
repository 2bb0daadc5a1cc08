// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The timing log of network play, for measuring it: with
// KELDA_NET_TIMING=FILE in the environment the host writes a line for each
// key edge a joiner sends it and for each tick it begins, and a joiner a
// line for each key edge it sends and each frame it presents. Every time is
// CLOCK_MONOTONIC in microseconds, which the processes of one machine share,
// so a host's log and a joiner's pair up (see NetTimingFigures). One word
// starts each line:
//   clock MONO REAL       first: the monotonic clock and the wall clock at once
//   key down|up KEY T     a key edge (0-4: player 2's keys, 5: the pause key)
//   joined T              the host has sent a joiner the stream so far: its
//                         ticks from here on reach the joiner live
//   tick N T              the host begins its tick N, counted from its start
//   frame N T IN OUT      the joiner presented tick N; IN and OUT are the bytes
//                         it has read from the host and written to it so far
// Unset, nothing is opened and every call returns at once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace kelda::qt {

inline constexpr const char* kNetTimingVariable = "KELDA_NET_TIMING";

class NetTimingLog {
public:
    // The file named by KELDA_NET_TIMING, if any.
    static NetTimingLog FromEnvironment();
    // Off when `path` is empty or cannot be written (said on stderr).
    explicit NetTimingLog(const std::string& path);

    bool On() const { return file_ != nullptr; }
    static std::int64_t NowUs();
    void Key(bool down, int key);
    void Joined();
    // `beganUs`: when the tick began, from NowUs.
    void Tick(long tick, std::int64_t beganUs);
    void Frame(long tick, std::uint64_t bytesIn, std::uint64_t bytesOut);

private:
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> file_;
};

}  // namespace kelda::qt
