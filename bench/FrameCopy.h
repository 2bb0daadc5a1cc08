// The yardstick of the drawing benchmarks: a plain memcpy of one 634 x 460
// RGB32 frame, measured once per run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace kelda::bench {

constexpr std::size_t kFrameBytes = 634 * 460 * 4;

inline double FrameCopySeconds() {
    static const double seconds = [] {
        std::vector<char> from(kFrameBytes, 1), to(kFrameBytes);
        constexpr int kCopies = 3000;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCopies; ++i) {
            std::memcpy(to.data(), from.data(), kFrameBytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCopies;
    }();
    return seconds;
}

}  // namespace kelda::bench
