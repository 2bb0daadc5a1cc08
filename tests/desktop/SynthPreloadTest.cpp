// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music's synthesizer loaded ahead on a thread of its own: what it hands
// over plays as one loaded on the spot, once, and only at the rate it was
// made for.
#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/audio/SoundFonts.h"
#include "platform/desktop/audio/SynthPreload.h"
#include "platform/desktop/audio/SynthVoicing.h"

namespace kelda::qt {
namespace {

// Two notes held for 4096 frames, from the start of a piece.
std::vector<std::int16_t> Chord(const LoadedSynth& loaded) {
    fluid_synth_t* synth = loaded.Synth();
    ResetInstruments(synth);
    fluid_synth_noteon(synth, 0, 60, 100);
    fluid_synth_noteon(synth, 0, 84, 90);
    std::vector<std::int16_t> frames(4096 * 2);
    fluid_synth_write_s16(synth, 4096, frames.data(), 0, 2, frames.data(), 1, 2);
    return frames;
}

class SynthPreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts = SoundFontFiles();
        ASSERT_FALSE(fonts.empty()) << "no General MIDI sound font (a dependency of the build)";
    }
    std::vector<std::string> fonts;
};

TEST_F(SynthPreloadTest, HandsOverOnceASynthesizerThatPlaysAsOneLoadedOnTheSpot) {
    SynthPreload preload(44100, fonts);
    LoadedSynth taken = preload.Take(44100);
    ASSERT_TRUE(taken);
    EXPECT_EQ(fluid_synth_sfcount(taken.Synth()), static_cast<int>(fonts.size()));
    const LoadedSynth onTheSpot = LoadedSynth::Load(44100, fonts);
    ASSERT_TRUE(onTheSpot);
    const auto played = Chord(taken);
    EXPECT_EQ(played, Chord(onTheSpot));
    EXPECT_NE(played, std::vector<std::int16_t>(played.size(), 0));
    EXPECT_FALSE(preload.Take(44100)) << "a second take";
}

TEST_F(SynthPreloadTest, GivesNothingForAnotherRateOrWithoutAFont) {
    struct Case {
        const char* label;
        int madeAt;
        std::vector<std::string> fonts;
        int takenAt;
    } cases[] = {
        {"another rate", 44100, fonts, 48000},
        {"a font that is not there", 44100, {"/nonexistent/NONE.sf2"}, 44100},
        {"no font", 44100, {}, 44100},
        {"no rate", 0, fonts, 0},
    };
    for (const Case& c : cases) EXPECT_FALSE(SynthPreload(c.madeAt, c.fonts).Take(c.takenAt)) << c.label;
    // Never taken: the synthesizer goes with the preload (the leak checker watches).
    SynthPreload untaken(44100, fonts);
}

}  // namespace
}  // namespace kelda::qt
