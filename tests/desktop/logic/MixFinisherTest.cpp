// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The finished mix without a device: the shortcut for blocks that need
// nothing done gives the samples the full path in float gives; the
// limiter's release and the fade of a cut cue, sample by sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/desktop/logic/CueVoices.h"
#include "platform/desktop/logic/MixFinisher.h"
#include "platform/desktop/logic/MixLimiter.h"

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

// Off is silence that moves on: a cue unheard at level 0 is heard again
// where it has got to, and the music under it keeps its own level.
TEST(MixFinisher, ACueAtEffectsOffMovesOnUnheard) {
    std::vector<std::int16_t> cue(3 * kBlock * kChannels);
    for (std::size_t i = 0; i < cue.size(); ++i) cue[i] = std::int16_t(i / kChannels);  // its frame number
    MixFinisher finisher(kChannels, kFrequency, kBlock);
    finisher.Cues().Start(cue.data(), 3 * kBlock);
    std::vector<std::int16_t> music = MusicBlock(8000);
    const std::vector<std::int16_t> asItWas = music;
    finisher.Process(music.data(), kBlock, false, 1.0f, 0.0f);
    EXPECT_EQ(music, asItWas);
    std::vector<std::int16_t> silence(kBlock * kChannels, 0);
    finisher.Process(silence.data(), kBlock, false, 1.0f, 1.0f);
    for (int f = 0; f < kBlock; ++f) ASSERT_EQ(silence[std::size_t(2 * f)], kBlock + f) << "frame " << f;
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

TEST(MixLimiter, LetsGoGraduallyAfterALoudPassage) {
    MixLimiter limiter(kChannels, kFrequency);
    std::vector<float> mix(kBlock * kChannels, 1.6f);
    limiter.Process(mix.data(), kBlock);
    const float limited = MixLimiter::kCeiling / 1.6f;  // the gain the loud passage left
    // Then quiet music, in blocks of uneven sizes: the gain read off each
    // sample comes back a little every frame, never in a step, and is back
    // to 1 but for e^-t/T of its distance after t (T the release time).
    struct Point {
        double ms;
        bool checked = false;
    } points[] = {{1}, {10}, {40}, {80}, {160}, {400}};
    const double frameMs = 1000.0 / kFrequency;
    const double largestStep = (1.0 - limited) / (MixLimiter::kReleaseSeconds * kFrequency);
    float previous = limited;
    const int sizes[] = {1, 7, 300, 1024, 64};
    for (long frame = 0, b = 0; frame < long(0.41 * kFrequency); ++b) {
        const int size = sizes[b % 5];
        std::fill(mix.begin(), mix.end(), 0.5f);
        limiter.Process(mix.data(), size);
        for (int f = 0; f < size; ++f, ++frame) {
            ASSERT_EQ(mix[2 * f], mix[2 * f + 1]);
            const float gain = mix[2 * f] / 0.5f;
            ASSERT_GE(gain, previous) << "frame " << frame;
            ASSERT_LE(gain - previous, largestStep * 1.01) << "frame " << frame;
            previous = gain;
            for (Point& p : points) {
                if (p.checked || double(frame + 1) * frameMs < p.ms) continue;
                const double expected = std::exp(-p.ms / 1000.0 / MixLimiter::kReleaseSeconds);
                EXPECT_NEAR((1.0 - gain) / (1.0 - limited), expected, 0.01) << p.ms << " ms";
                p.checked = true;
            }
        }
    }
    EXPECT_TRUE(std::all_of(std::begin(points), std::end(points), [](const Point& p) { return p.checked; }));
}

// Two cues at constant levels, the second cutting off the first: what the
// cut one adds falls in a straight line from its level to nothing over
// the fade, however the mix is cut into blocks and whether or not some of
// them are skipped unheard (muted).
TEST(CueVoices, ACutCueFadesInAStraightLineAcrossBlocksAndMutes) {
    constexpr int kLong = 8000, kShort = 1000;
    const std::vector<std::int16_t> longCue(4000 * kChannels, kLong), shortCue(4000 * kChannels, kShort);
    const int fade = int(std::lround(CueVoices::kFadeSeconds * kFrequency));
    struct Split {
        const char* what;
        std::vector<int> blocks;  // frames of each block after the cut, below 0 skipped
    } splits[] = {
        {"in one block", {1024}},
        {"in blocks of 7 frames", std::vector<int>(60, 7)},
        {"across a block's end", {100, 1024}},
        {"muted in the middle", {50, -100, 1024}},
        {"muted from the cut", {-30, 1024}},
    };
    for (const Split& split : splits) {
        SCOPED_TRACE(split.what);
        CueVoices cues(kChannels, kFrequency);
        std::vector<float> mix(1024 * kChannels);
        cues.Start(longCue.data(), 4000);
        cues.MixInto(mix.data(), 10);  // heard, so it fades rather than goes
        cues.Start(shortCue.data(), 4000);
        long frame = 0;
        for (int block : split.blocks) {
            if (block < 0) {
                cues.Skip(-block);
                frame -= block;
                continue;
            }
            std::fill(mix.begin(), mix.end(), 0.0f);
            cues.MixInto(mix.data(), block);
            for (int f = 0; f < block; ++f, ++frame) {
                const double cut = kLong * std::max(0.0, 1.0 - double(frame) / fade);
                ASSERT_NEAR(mix[2 * f] * 32768.0, kShort + cut, 1.0) << "frame " << frame << " after the cut";
                ASSERT_EQ(mix[2 * f], mix[2 * f + 1]);
            }
        }
    }
}

}  // namespace
}  // namespace kelda::qt
