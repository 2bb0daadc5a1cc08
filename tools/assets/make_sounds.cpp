// Writes the three wave cues: INTRO.WAV (a short brass fanfare), FIRE.WAV
// (a crisp shot) and EXPLODE.WAV (a deep explosion). All are 16-bit mono at
// 22050 Hz, synthesised here from sine partials and filtered noise.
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
    // Pick-up notes into a held chord on the tonic.
    struct Note {
        double at, len;
        int key;
    };
    const Note tune[] = {{0.00, 0.11, 67}, {0.13, 0.11, 72}, {0.26, 0.11, 76}, {0.39, 0.30, 79},
                         {0.72, 0.11, 76}, {0.85, 1.15, 79}};
    for (const auto& n : tune) brass(out, n.at, n.len, n.key, 0.5);
    // Harmony under the last note, and a low fifth under the pick-up.
    for (int key : {60, 64, 67}) brass(out, 0.85, 1.15, key, 0.22);
    brass(out, 0.0, 0.68, 48, 0.25);
    brass(out, 0.85, 1.15, 48, 0.3);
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
        out[i] += (std::sin(kTau * 98 * t) * 0.7 + lp * 2.5) * env;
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

std::vector<double> explode() {
    const double length = 0.95;
    std::vector<double> out(size_t(length * kRate), 0.0);
    std::mt19937 rng(1945);
    std::uniform_real_distribution<double> u(-1, 1);
    double lp1 = 0, lp2 = 0, phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // Noise through two low-pass stages whose cut-off falls from about
        // 2.5 kHz to 120 Hz as the blast rolls away.
        const double cutoff = 120 + 2400 * std::exp(-t / 0.09);
        const double a = 1 - std::exp(-kTau * cutoff / kRate);
        lp1 += a * (u(rng) - lp1);
        lp2 += a * (lp1 - lp2);
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.28);
        // A low thump that sinks from 90 Hz to 40 Hz.
        phase += kTau * (40 + 50 * std::exp(-t / 0.12)) / kRate;
        const double thump = std::sin(phase) * std::exp(-t / 0.22);
        // Sparse crackle in the tail.
        const double crackle = (u(rng) > 0.996 ? u(rng) : 0.0) * std::exp(-t / 0.4) * 0.8;
        out[i] = lp2 * 3.2 * env + thump * 0.75 + crackle;
    }
    assetkit::finishSound(out, kRate, 0.85, 2, 80);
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
