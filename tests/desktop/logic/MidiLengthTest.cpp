// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The length of a MIDI sequence, which decides when the music ends and starts again.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/desktop/logic/MidiLength.h"

namespace kelda::qt {
namespace {

// Taking int lets a list mix values above 0x7F with plain numbers; the cast keeps the low eight
// bits of each.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(char(v));
    return out;
}

// Writes the low count bytes, highest first: Big(480, 2) gives 01 E0. Bits above them are dropped.
std::string Big(uint32_t value, int count) {
    std::string out;
    for (int i = count - 1; i >= 0; --i) out.push_back(char(value >> (8 * i)));
    return out;
}

// A variable-length number: seven bits a byte, the high bit set on each byte but the last. The
// last byte is made first and the rest go in before it, so 480 gives 83 60, and 0 still gives one
// byte.
std::string Delta(uint32_t ticks) {
    std::string out(1, char(ticks & 0x7F));
    while (ticks >>= 7) out.insert(out.begin(), char(0x80 | (ticks & 0x7F)));
    return out;
}

std::string Tempo(uint32_t delta, uint32_t microsPerQuarter) {
    return Delta(delta) + Bytes({0xFF, 0x51, 0x03}) + Big(microsPerQuarter, 3);
}
std::string NoteOn(uint32_t delta, int key) { return Delta(delta) + Bytes({0x90, key, 100}); }
std::string EndOfTrack(uint32_t delta) { return Delta(delta) + Bytes({0xFF, 0x2F, 0x00}); }
// The length is taken from the data, so a chunk starts out well formed; the tests damage it
// afterwards with substr.
std::string Chunk(const char* tag, const std::string& data) { return tag + Big(uint32_t(data.size()), 4) + data; }

std::string Midi(int division, const std::vector<std::string>& tracks) {
    std::string file = Chunk("MThd", Big(1, 2) + Big(uint32_t(tracks.size()), 2) + Big(division, 2));
    for (const auto& t : tracks) file += Chunk("MTrk", t);
    return file;
}

TEST(SoundMidiLength, FollowsTempoChangesToTheEndOfTheLongestTrack) {
    // The second note has no status byte and relies on the 0x90 before it. A reader that took two
    // data bytes for the program change would lose its place in what follows. The ticks add up as
    // 240 + 1680.
    const std::string notes =
        NoteOn(0, 60) + Bytes({0x00, 62, 100}) /* running status */ + Delta(240) +
        Bytes({0xC0, 5}) /* program change: one data byte */ + Delta(0) + Bytes({0xF0, 0x02, 0x7E, 0xF7}) +
        NoteOn(1680, 64) + EndOfTrack(0);  // ends at tick 1920
    // In the third case the first track ends at tick 960, but its tempo still governs the other:
    // 960 ticks at 0.4 s a beat, then 960 at 0.8 s. In 0xE728 the high byte is -25 and the low one
    // 40, so 1000 ticks a second.
    struct Case {
        const char* what;
        std::string file;
        double seconds;
    } cases[] = {
        {"no tempo: 120 beats a minute", Midi(480, {NoteOn(0, 60) + EndOfTrack(480)}), 0.5},
        {"tempo halves at tick 480", Midi(480, {Tempo(0, 500000) + Tempo(480, 250000) + EndOfTrack(480)}), 0.75},
        {"tempo map in one track, notes longer in another",
         Midi(480, {Tempo(0, 400000) + Tempo(960, 800000) + EndOfTrack(0), notes}), 0.8 + 1.6},
        {"SMPTE: 25 frames of 40 ticks a second", Midi(0xE728, {NoteOn(0, 60) + EndOfTrack(500)}), 0.5},
        {"chunks of other kinds are skipped",
         Chunk("MThd", Big(0, 2) + Big(1, 2) + Big(480, 2)) + Chunk("XFIH", "abc") +
             Chunk("MTrk", NoteOn(0, 60) + EndOfTrack(960)),
         1.0},
    };
    for (const Case& c : cases) {
        auto seconds = MidiLengthSeconds(c.file);
        ASSERT_TRUE(seconds) << c.what;
        EXPECT_NEAR(*seconds, c.seconds, 1e-9) << c.what;
    }
}

// Where the live synthesizer takes up a piece its rendering has not reached.
TEST(SoundMidiLength, TheTickAtATimeFollowsTheTempoChanges) {
    // 0.5 s a beat for 480 ticks, then 0.25 s; a tempo change past the end is kept.
    const std::string file = Midi(480, {Tempo(0, 500000) + Tempo(480, 250000) + EndOfTrack(480)});
    // At 0.625 s the first 480 ticks have used 0.5 s, and the other 0.125 s is half a beat at the
    // new tempo, 240 ticks more. The last case lies beyond the end of the track at tick 960, and
    // the count goes on.
    struct Case {
        double seconds;
        long long tick;
    } cases[] = {{0, 0}, {0.25, 240}, {0.5, 480}, {0.625, 720}, {1.0, 1440}};
    for (const Case& c : cases) EXPECT_EQ(MidiTickAtSeconds(file, c.seconds), c.tick) << c.seconds << " s";
    EXPECT_EQ(MidiTickAtSeconds(Midi(0xE728, {EndOfTrack(500)}), 0.5), 500) << "SMPTE";
    EXPECT_EQ(MidiTickAtSeconds("MThd", 0), std::nullopt);
}

TEST(SoundMidiLength, RejectsWhatIsNoMidiFile) {
    const std::string good = NoteOn(0, 60) + EndOfTrack(480);
    // The header takes 14 bytes, so 12 cut off its division. With 8 bytes of track header and the
    // 9 of good the file has 31, so 30 leaves the track one byte short.
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"text", "not a MIDI file"},
        {"header cut short", Midi(480, {good}).substr(0, 12)},
        {"track longer than the file", Midi(480, {good}).substr(0, 30)},
        {"no track", Chunk("MThd", Big(0, 2) + Big(0, 2) + Big(480, 2))},
        {"data byte without a status", Midi(480, {Bytes({0x00, 60, 100}) + EndOfTrack(0)})},
        {"division 0", Midi(0, {good})},
    };
    for (const Case& c : cases) EXPECT_FALSE(MidiLengthSeconds(c.file)) << c.what;
}

}  // namespace
}  // namespace kelda::qt
