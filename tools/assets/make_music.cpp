// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes FINAL.MID, the background music: an upbeat piece in A minor at 150
// beats a minute, 54 bars (about 86 seconds). The game restarts it each time
// it ends, so it closes on the dominant (E) and falls back into its opening
// bar on A minor.
//
// Tracks: tempo and metre; lead melody (square lead); harmony voice (saw
// lead); electric piano off-beat chords; warm pad; synth bass; drums on
// channel 10.
//
// usage: kelda-make-music OUTPUT_DIR

#include "AssetKit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPpq = 480;
constexpr uint32_t kEighth = kPpq / 2;
constexpr uint32_t kBar = 4 * kPpq;

// Channels (0-based; 9 is the General MIDI drum channel).
constexpr int kLead = 0, kHarmony = 1, kPiano = 2, kPad = 3, kBass = 4, kDrums = 9;

// --- Notes and chords -----------------------------------------------------------

int keyOf(const std::string& name) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    int k = base.at(name[0]);
    size_t i = 1;
    if (name[i] == '#') {
        ++k;
        ++i;
    } else if (name[i] == 'b') {
        --k;
        ++i;
    }
    return k + 12 * (std::atoi(name.c_str() + i) + 1);
}

struct Note {
    int key;  // 0 for a rest
    uint32_t eighths;
};

// "A4:2 C5:1 r:1" -> notes; durations in eighth notes. Every bar must be full.
std::vector<Note> parse(const std::string& text) {
    std::vector<Note> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        const auto colon = tok.find(':');
        const std::string name = tok.substr(0, colon);
        out.push_back({name == "r" ? 0 : keyOf(name), uint32_t(std::stoi(tok.substr(colon + 1)))});
    }
    return out;
}

struct Chord {
    int root;                 // bass root
    std::vector<int> voicing; // middle-register chord tones
};

const std::map<std::string, Chord>& chords() {
    static const std::map<std::string, Chord> c = {
        {"Am", {45, {57, 60, 64}}}, {"F", {41, {57, 60, 65}}},  {"C", {48, {55, 60, 64}}},
        {"G", {43, {55, 59, 62}}},  {"E", {40, {56, 59, 64}}},  {"Dm", {38, {57, 62, 65}}},
        {"Em", {40, {55, 59, 64}}}, {"E7", {40, {56, 62, 64}}},
    };
    return c;
}

// The harmony voice: the highest tone of the bar's chord at least a minor
// third below the melody note, so it always agrees with the chord.
int harmonyBelow(int key, const Chord& chord) {
    for (int k = key - 3; k > key - 15; --k)
        for (int c : chord.voicing)
            if ((k - c) % 12 == 0) return k;
    return key - 12;
}

// --- The form of the piece ---------------------------------------------------------

enum class Feel { Intro, Full, Breakdown, Turnaround };

struct Section {
    Feel feel;
    std::vector<std::string> bars;  // one chord a bar
    std::string melody;             // empty: no melody
    bool harmony;                   // add the third-below voice
};

const std::string kThemeA =
    "A4:2 C5:1 E5:1 A5:2 G5:1 E5:1  F5:2 E5:1 C5:1 A4:2 C5:2  G4:1 C5:1 E5:1 G5:1 E5:2 C5:1 E5:1  D5:3 B4:1 G4:2 B4:2 "
    "A4:1 A4:1 C5:1 E5:1 A5:2 B5:1 C6:1  A5:2 F5:1 C5:1 F5:2 A5:2  G5:1 F5:1 E5:1 D5:1 B4:2 D5:2  E5:2 G#5:2 B5:3 r:1";
const std::string kThemeB =
    "C5:2 F5:2 A5:3 G5:1  B4:2 D5:2 G5:3 F5:1  E5:2 G5:2 B5:2 G5:2  A5:6 r:2 "
    "F5:2 A5:2 D6:3 C6:1  B5:2 G5:2 E5:2 B4:2  C5:2 F5:2 A5:2 C6:2  B5:4 G#5:2 E5:2";
const std::string kThemeC =
    "D5:6 E5:1 F5:1  E5:8  F5:4 A5:4  G#5:6 B4:2  A5:6 G5:1 F5:1  E5:4 C5:2 A4:2  C5:4 F5:4  E5:4 G#4:4";
const std::string kTurn = "A5:1 G5:1 F5:1 E5:1 D5:1 C5:1 B4:1 A4:1  G#4:2 B4:2 E5:2 D5:1 B4:1";

const std::vector<std::string> kBarsA = {"Am", "F", "C", "G", "Am", "F", "G", "E"};

std::vector<Section> form() {
    return {
        {Feel::Intro, {"Am", "Am", "F", "G"}, "", false},
        {Feel::Full, kBarsA, kThemeA, false},
        {Feel::Full, kBarsA, kThemeA, true},
        {Feel::Full, {"F", "G", "Em", "Am", "Dm", "Em", "F", "E"}, kThemeB, false},
        {Feel::Full, kBarsA, kThemeA, true},
        {Feel::Breakdown, {"Dm", "Am", "Dm", "E", "Dm", "Am", "F", "E"}, kThemeC, false},
        {Feel::Full, kBarsA, kThemeA, true},
        {Feel::Turnaround, {"F", "E7"}, kTurn, false},
    };
}

// --- Drums ------------------------------------------------------------------------

constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kOpenHat = 46, kCrash = 49, kRide = 51;
constexpr int kTomLow = 45, kTomMid = 47, kTomHigh = 50;
constexpr uint32_t kSixteenth = kPpq / 4;

void drumBar(assetkit::MidiTrack& t, uint32_t at, Feel feel, bool first, bool fill, int barInSection) {
    auto hit = [&](int step, int key, int vel) { t.note(at + uint32_t(step) * kSixteenth, kSixteenth, kDrums, key, vel); };
    if (first) hit(0, kCrash, 104);
    const int lastStep = fill ? 8 : 16;  // a fill takes over the second half
    for (int s = 0; s < lastStep; ++s) {
        switch (feel) {
        case Feel::Intro:
            if (s % 4 == 0) hit(s, kKick, 100);
            if (s % 2 == 0) hit(s, kClosedHat, s % 4 == 0 ? 80 : 60);
            if (barInSection >= 2 && (s == 4 || s == 12)) hit(s, kSnare, 96);
            break;
        case Feel::Full:
        case Feel::Turnaround:
            if (s == 0 || s == 6 || s == 8 || s == 11) hit(s, kKick, s == 0 ? 110 : 94);
            if (s == 4 || s == 12) hit(s, kSnare, 104);
            if (s % 2 == 0 && s != 14) hit(s, kClosedHat, s % 4 == 0 ? 84 : 62);
            if (s == 14) hit(s, kOpenHat, 76);
            break;
        case Feel::Breakdown:
            if (s == 0 || s == 10) hit(s, kKick, 96);
            if (s == 8) hit(s, kSnare, 96);
            if (s % 4 == 0) hit(s, kRide, 70);
            break;
        }
    }
    if (fill) {
        const int toms[] = {kSnare, kSnare, kTomHigh, kTomHigh, kTomMid, kTomMid, kTomLow, kTomLow};
        for (int s = 8; s < 16; ++s) hit(s, toms[s - 8], 70 + 5 * (s - 8));
        hit(8, kKick, 100);
        hit(12, kKick, 100);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    using assetkit::MidiTrack;
    MidiTrack tempo, lead, harmony, piano, pad, bass, drums;
    tempo.name(0, "KELDA");
    tempo.timeSignature(0, 4, 2);
    tempo.tempo(0, 400000);  // 150 beats a minute

    struct Setup {
        MidiTrack* track;
        const char* name;
        int channel, program, volume, pan;
    };
    const Setup setups[] = {
        {&lead, "Lead", kLead, 80, 100, 64},      {&harmony, "Harmony", kHarmony, 81, 70, 84},
        {&piano, "Piano", kPiano, 4, 78, 44},     {&pad, "Pad", kPad, 89, 66, 64},
        {&bass, "Bass", kBass, 38, 108, 64},      {&drums, "Drums", kDrums, 0, 104, 64},
    };
    for (const auto& s : setups) {
        s.track->name(0, s.name);
        s.track->program(0, s.channel, s.program);
        s.track->control(0, s.channel, 7, s.volume);
        s.track->control(0, s.channel, 10, s.pan);
        s.track->control(0, s.channel, 91, 40);
    }

    uint32_t at = 0;
    for (const auto& sec : form()) {
        const uint32_t start = at;
        // Melody (and the harmony voice below it).
        if (!sec.melody.empty()) {
            uint32_t t = start, total = 0;
            for (const auto& n : parse(sec.melody)) {
                if (n.key) {
                    const uint32_t len = n.eighths * kEighth - kEighth / 6;
                    const int vel = (t - start) % kPpq == 0 ? 104 : 90;
                    lead.note(t, len, kLead, n.key, vel);
                    if (sec.harmony) {
                        const Chord& ch = chords().at(sec.bars[std::min<size_t>((t - start) / kBar, sec.bars.size() - 1)]);
                        harmony.note(t, len, kHarmony, harmonyBelow(n.key, ch), vel - 24);
                    }
                }
                t += n.eighths * kEighth;
                total += n.eighths;
            }
            if (total != 8 * sec.bars.size()) {
                std::fprintf(stderr, "a melody does not fill its bars (%u eighths for %zu bars)\n", total, sec.bars.size());
                return 1;
            }
        }
        for (size_t b = 0; b < sec.bars.size(); ++b) {
            const Chord& ch = chords().at(sec.bars[b]);
            const uint32_t bar = start + uint32_t(b) * kBar;
            const bool lastBar = b + 1 == sec.bars.size();
            // Pad: the chord held for the whole bar.
            const int padVel = sec.feel == Feel::Breakdown ? 70 : 52;
            for (int k : ch.voicing) pad.note(bar, kBar, kPad, k, padVel);
            // Piano: short chords on the off-beats.
            if (sec.feel != Feel::Breakdown)
                for (int beat = 0; beat < 4; ++beat)
                    for (int k : ch.voicing) piano.note(bar + uint32_t(beat) * kPpq + kEighth, kEighth / 2, kPiano, k + 12, 62);
            // Bass: driving eighths with octave jumps; long notes in the breakdown.
            if (sec.feel == Feel::Breakdown) {
                bass.note(bar, kBar / 2 - 30, kBass, ch.root, 100);
                bass.note(bar + kBar / 2, kBar / 2 - 30, kBass, ch.root + 7, 88);
            } else {
                static const int pattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
                for (int e = 0; e < 8; ++e) {
                    int key = ch.root + pattern[e];
                    if (lastBar && e >= 6) key = ch.root + (e == 6 ? 2 : 4);  // climb into the next bar
                    bass.note(bar + uint32_t(e) * kEighth, kEighth - 40, kBass, key, e % 2 == 0 ? 108 : 88);
                }
            }
            drumBar(drums, bar, sec.feel, b == 0, lastBar, int(b));
        }
        at = start + uint32_t(sec.bars.size()) * kBar;
    }
    for (MidiTrack* t : {&tempo, &lead, &harmony, &piano, &pad, &bass, &drums}) t->endAt(at);

    const std::string path = std::string(argv[1]) + "/FINAL.MID";
    if (!assetkit::writeMidi(path, kPpq, {tempo, lead, harmony, piano, pad, bass, drums})) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
