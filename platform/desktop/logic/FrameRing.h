// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rendered music between the thread that makes it and the audio thread that
// plays it: one writer, one reader, no locks, so neither ever waits for the
// other. Frames are named by their place in the piece; the ring holds the
// latest `capacity` of them that the reader has not yet moved past.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace kelda::qt {

class FrameRing {
public:
    explicit FrameRing(int capacityFrames);

    // The writer: frames from `from` on, stereo, at most the room there is.
    // Frames before the reader's place are taken and dropped. Returns how
    // many were taken; `from` must be where the last call ended.
    int Write(long long from, const std::int16_t* stereo, int frames);
    long long Written() const { return written_.load(std::memory_order_acquire); }
    // Frames the writer may add now.
    int Room() const;

    // The reader: true, with the frames copied out, when all of
    // [from, from + frames) is there; false leaves `out` alone. Either way
    // the frames before `from` are given up.
    bool Read(long long from, std::int16_t* stereo, int frames);

private:
    const int capacity_;
    std::vector<std::int16_t> samples_;
    std::atomic<long long> written_{0};
    std::atomic<long long> read_{0};
};

}  // namespace kelda::qt
