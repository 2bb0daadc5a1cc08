// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the drawing benchmarks: a plain memcpy of one 634 x 460
// RGB32 frame, measured once per run. Both it and the frames it is held
// against are timed in the thread's CPU time, which a busy machine's
// preemptions do not inflate; the yardstick is the median of a few batches.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kelda::bench {

constexpr std::size_t kFrameBytes = 634 * 460 * 4;

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double FrameCopySeconds() {
    static const double seconds = [] {
        std::vector<char> from(kFrameBytes, 1), to(kFrameBytes);
        constexpr int kBatches = 5, kCopies = 600;
        double batches[kBatches];
        for (double& perCopy : batches) {
            const double start = ThreadCpuSeconds();
            for (int i = 0; i < kCopies; ++i) {
                std::memcpy(to.data(), from.data(), kFrameBytes);
                benchmark::DoNotOptimize(to.data());
                benchmark::ClobberMemory();
            }
            perCopy = (ThreadCpuSeconds() - start) / kCopies;
        }
        std::nth_element(batches, batches + kBatches / 2, batches + kBatches);
        return batches[kBatches / 2];
    }();
    return seconds;
}

}  // namespace kelda::bench
