// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The finished mix without a device: the shortcut for blocks that need
// nothing done gives the samples the full path in float gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/qt/MixFinisher.h"
#include "platform/qt/MixLimiter.h"

namespace kelda::qt {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBlock = 1024;

// A stereo block of a sine that reaches +peak and -peak exactly (full
// scale both ways for 32768), the right channel at three quarters.
std::vector<std::int16_t> MusicBlock(int peak) {
    std::vector<std::int16_t> block(kBlock * kChannels);
    for (int f = 0; f < kBlock; ++f) {
        const double s = peak * std::sin(6.283185307179586 * f / 64.0);
        block[2 * f] = std::int16_t(std::clamp(std::lround(s), -32768L, 32767L));
        block[2 * f + 1] = std::int16_t(std::lround(s * 0.75));
    }
    return block;
}

TEST(MixFinisher, LeavesOutNothingTheFullPathWouldDo) {
    const std::vector<std::int16_t> cue(8000 * kChannels, 6000);
    struct Step {
        const char* what;
        int peak;       // of the music
        int cueFrames;  // a cue started before the first block, if any
        int blocks;
    } steps[] = {
        {"silence", 0, 0, 2},
        {"music well under the ceiling", 16000, 0, 2},
        {"the largest peak under the ceiling", 31785, 0, 1},
        {"the smallest peak over it", 31786, 0, 1},
        {"the gain on its way back to rest", 16000, 0, 80},
        {"full scale both ways", 32768, 0, 1},
        {"the gain back to rest", 8000, 0, 80},
        {"a cue over the music", 8000, 3000, 2},
        {"the cue just ended", 8000, 0, 2},
        {"a cue ending with its block", 8000, kBlock, 2},
        {"a cue cut off by the next", 8000, 4000, 1},
        {"the next, fading in over the cut one", 28000, 600, 3},
    };
    MixFinisher shortcut(kChannels, kFrequency, kBlock);
    MixFinisher inFloat(kChannels, kFrequency, kBlock);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.cueFrames) {
            shortcut.Cues().Start(cue.data(), step.cueFrames);
            inFloat.Cues().Start(cue.data(), step.cueFrames);
        }
        for (int b = 0; b < step.blocks; ++b) {
            std::vector<std::int16_t> fast = MusicBlock(step.peak);
            std::vector<std::int16_t> full = fast;
            shortcut.Process(fast.data(), kBlock, false);
            inFloat.ProcessInFloat(full.data(), kBlock);
            ASSERT_EQ(fast, full) << "block " << b;
        }
    }
}

TEST(MixLimiter, ComesToRestAtExactlyOneAfterALimit) {
    MixLimiter limiter(kChannels, kFrequency);
    std::vector<float> mix(kBlock * kChannels, 1.6f);  // two cues at full scale
    limiter.Process(mix.data(), kBlock);
    EXPECT_FLOAT_EQ(mix.back(), MixLimiter::kCeiling);
    EXPECT_FALSE(limiter.Passes(0.5f));
    // 1.5 s of quiet music: the gain is 1 again, not creeping towards it.
    for (int b = 0; b < 64; ++b) {
        std::fill(mix.begin(), mix.end(), 0.5f);
        limiter.Process(mix.data(), kBlock);
    }
    EXPECT_EQ(limiter.Gain(), 1.0f);
    EXPECT_TRUE(limiter.Passes(0.5f));
    EXPECT_FALSE(limiter.Passes(MixLimiter::kCeiling + 1e-6f));
}

}  // namespace
}  // namespace kelda::qt
