// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/FrameRing.h"

#include <algorithm>

namespace kelda::qt {

// Two samples a frame, left and right.
FrameRing::FrameRing(int capacityFrames)
    : capacity_(capacityFrames), samples_(std::size_t(capacityFrames) * 2) {}

// The reader may be ahead of the writer, which makes `held` negative: with 300 written and the
// reader at 500 it clamps to 0, and the whole ring is free.
int FrameRing::Room() const {
    const long long held = written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire);
    return capacity_ - int(std::clamp(held, 0LL, static_cast<long long>(capacity_)));
}

int FrameRing::Write(long long from, const std::int16_t* stereo, int frames) {
    const long long reader = read_.load(std::memory_order_acquire);
    int taken = 0;
    if (from < reader) {  // already past: nobody will ask for these
        // With `from` 300, the reader at 500 and 400 frames given, the first 200 count as taken
        // without being copied.
        taken = int(std::min<long long>(frames, reader - from));
    }
    // Works out to the reader's place plus the capacity, so no frame the reader may still want is
    // overwritten.
    const long long limit = std::max(reader, from) + Room();
    while (taken < frames && from + taken < limit) {
        const long long at = from + taken;
        const int slot = int(at % capacity_);
        // Stops at the end of the array: in a ring of 1000, 300 frames from slot 900 go in as 100
        // and then 200.
        const int count = int(std::min<long long>({frames - taken, capacity_ - slot, limit - at}));
        std::copy(stereo + std::ptrdiff_t(taken) * 2, stereo + std::ptrdiff_t(taken + count) * 2,
                  samples_.begin() + std::ptrdiff_t(slot) * 2);
        taken += count;
    }
    // Published after the copying; the release pairs with the acquire in Read, so a reader that
    // sees the new count sees the samples too.
    written_.store(from + taken, std::memory_order_release);
    return taken;
}

bool FrameRing::Read(long long from, std::int16_t* stereo, int frames) {
    // Given up first, so that the writer may skip what the reader is past.
    long long reader = read_.load(std::memory_order_relaxed);
    // The reader's place moves forward only. Frames from `from` on stay protected from the writer
    // while they are copied below.
    if (from > reader) read_.store(from, std::memory_order_release);
    const long long written = written_.load(std::memory_order_acquire);
    // All or nothing: a request that is partly written, or starts before frames already given up,
    // copies nothing.
    if (from < reader || from + frames > written || frames > capacity_) return false;
    for (int done = 0; done < frames;) {
        const int slot = int((from + done) % capacity_);
        const int count = std::min(frames - done, capacity_ - slot);
        std::copy(samples_.begin() + std::ptrdiff_t(slot) * 2, samples_.begin() + std::ptrdiff_t(slot + count) * 2,
                  stereo + std::ptrdiff_t(done) * 2);
        done += count;
    }
    return true;
}

}  // namespace kelda::qt
