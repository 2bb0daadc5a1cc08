// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the three wave cues: INTRO.WAV (a short brass fanfare in A minor,
// the key the music opens in), FIRE.WAV (a crisp shot) and EXPLODE.WAV (a
// crackling blast over a low thump, loud where small speakers play). All are
// 16-bit mono at 22050 Hz, synthesised here from sine partials and filtered
// noise.
//
// usage: kelda-make-sounds OUTPUT_DIR

#include "AssetKit.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

double midiHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// One brass-like note added into `out`: harmonics that open up during the
// attack, a little vibrato that grows as the note is held.
void brass(std::vector<double>& out, double start, double length, int key, double gain) {
    const double f = midiHz(key);
    const size_t first = size_t(start * kRate);
    const size_t n = size_t((length + 0.12) * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.025);
        const double release = t < length ? 1.0 : std::exp(-(t - length) / 0.03);
        const double env = attack * release * (0.75 + 0.25 * std::exp(-t / 0.08));
        const double vib = 1 + 0.006 * std::min(1.0, t / 0.4) * std::sin(kTau * 5.5 * t);
        phase += kTau * f * vib / kRate;
        const double bright = 0.35 + 0.65 * std::min(1.0, t / 0.05);
        double s = 0;
        for (int h = 1; h <= 9; ++h) s += std::sin(phase * h) * std::pow(bright * 0.62, h - 1) / h;
        out[first + i] += s * env * gain;
    }
}

std::vector<double> intro() {
    std::vector<double> out(size_t(2.3 * kRate), 0.0);
    // Pick-up notes up the A minor chord into a held tonic chord.
    struct Note {
        double at, len;
        int key;
    };
    const Note tune[] = {{0.00, 0.11, 64}, {0.13, 0.11, 69}, {0.26, 0.11, 72}, {0.39, 0.30, 76},
                         {0.72, 0.11, 72}, {0.85, 1.15, 76}};
    for (const auto& n : tune) brass(out, n.at, n.len, n.key, 0.5);
    // The chord under the last note, and a low tonic under the pick-up.
    for (int key : {57, 60, 64}) brass(out, 0.85, 1.15, key, 0.22);
    brass(out, 0.0, 0.68, 45, 0.25);
    brass(out, 0.85, 1.15, 45, 0.3);
    // A soft timpani roll towards the end.
    std::mt19937 rng(310);
    std::uniform_real_distribution<double> u(-1, 1);
    double lp = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        if (t < 0.85) continue;
        const double hit = std::fmod(t - 0.85, 0.07);
        const double env = std::exp(-hit / 0.05) * std::exp(-(t - 0.85) / 0.8) * 0.12;
        lp += 0.08 * (u(rng) - lp);
        out[i] += (std::sin(kTau * 110 * t) * 0.7 + lp * 2.5) * env;
    }
    assetkit::finishSound(out, kRate, 0.8, 5, 60);
    return out;
}

std::vector<double> fire() {
    const double length = 0.17;
    std::vector<double> out(size_t(length * kRate), 0.0);
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> u(-1, 1);
    double phase = 0, hp = 0, prev = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // A falling zap: pitch drops quickly from 1500 Hz to about 250 Hz.
        const double f = 250 + 1250 * std::exp(-t / 0.03);
        phase += kTau * f / kRate;
        const double zap = std::tanh(3 * std::sin(phase)) * std::exp(-t / 0.05);
        // A bright click of high-passed noise at the start.
        const double noise = u(rng);
        hp = 0.6 * (hp + noise - prev);
        prev = noise;
        const double snap = hp * std::exp(-t / 0.012);
        out[i] = 0.7 * zap + 0.6 * snap;
    }
    assetkit::finishSound(out, kRate, 0.8, 4, 20);
    return out;
}

// Keeps noise from poking out as single-sample spikes: each sample is
// saturated softly at `crest` times the RMS of the 5 ms around it.
void smoothCrest(std::vector<double>& out, double crest) {
    const size_t half = size_t(0.0025 * kRate);
    std::vector<double> energy(out.size() + 1, 0.0);  // running sum of squares
    for (size_t i = 0; i < out.size(); ++i) energy[i + 1] = energy[i] + out[i] * out[i];
    std::vector<double> limited(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t from = i > half ? i - half : 0, to = std::min(out.size(), i + half + 1);
        const double limit = crest * std::sqrt((energy[to] - energy[from]) / double(to - from));
        limited[i] = limit > 0 ? limit * std::tanh(out[i] / limit) : 0.0;
    }
    out.swap(limited);
}

std::vector<double> explode() {
    const double length = 1.0;
    std::vector<double> out(size_t(length * kRate), 0.0);
    std::mt19937 rng(1945);
    std::uniform_real_distribution<double> u(-1, 1);
    const auto onePole = [](double hz) { return 1 - std::exp(-kTau * hz / kRate); };

    // The blast: noise between about 180 Hz and a top that falls from 5 kHz
    // to 900 Hz, at full strength for a moment, then rolling away slowly.
    const double hpA = onePole(180);
    double hp1 = 0, hp2 = 0, lp1 = 0, lp2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double a = onePole(900 + 4100 * std::exp(-t / 0.15));
        const double n = u(rng);
        hp1 += hpA * (n - hp1);
        hp2 += hpA * ((n - hp1) - hp2);
        const double band = (n - hp1) - hp2;
        lp1 += a * (band - lp1);
        lp2 += a * (lp1 - lp2);
        const double env = std::min(1.0, t / 0.004) * (t < 0.12 ? 1.0 : std::exp(-(t - 0.12) / 0.24));
        out[i] = lp2 * env;
    }

    // The crackle: short grains of bright noise, a few milliseconds each,
    // thick at first and thinning out.
    std::uniform_real_distribution<double> unit(0, 1);
    for (double at = 0.01; at < length - 0.1; at += 0.004 + 0.02 * unit(rng) * (0.3 + at)) {
        const size_t first = size_t(at * kRate), n = size_t((0.0015 + 0.004 * unit(rng)) * kRate);
        const double gain = 0.9 * std::exp(-at / 0.35) * (0.4 + 0.6 * unit(rng));
        double g1 = 0, g2 = 0;
        const double ga = onePole(3500), gh = onePole(900);
        for (size_t k = 0; k < n && first + k < out.size(); ++k) {
            const double nz = u(rng);
            g1 += ga * (nz - g1);
            g2 += gh * (g1 - g2);
            const double window = 0.5 - 0.5 * std::cos(kTau * double(k) / double(n));
            out[first + k] += (g1 - g2) * 3.0 * window * gain;
        }
    }

    // The thump under it: a sine sinking from 90 Hz to 45 Hz.
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        phase += kTau * (45 + 45 * std::exp(-t / 0.1)) / kRate;
        out[i] += std::sin(phase) * 0.4 * std::min(1.0, t / 0.006) * std::exp(-t / 0.13);
    }

    assetkit::finishSound(out, kRate, 1.0, 2, 80);
    for (int pass = 0; pass < 3; ++pass) smoothCrest(out, 2.6);
    assetkit::finishSound(out, kRate, 0.9, 0, 0);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = assetkit::writeWav(dir + "/INTRO.WAV", intro(), kRate);
    ok &= assetkit::writeWav(dir + "/FIRE.WAV", fire(), kRate);
    ok &= assetkit::writeWav(dir + "/EXPLODE.WAV", explode(), kRate);
    if (!ok) {
        std::fprintf(stderr, "could not write the sounds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
