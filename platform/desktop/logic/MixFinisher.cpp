// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/logic/MixFinisher.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kelda::qt {

namespace {
constexpr float kFullScale = 32768.0f;

// std::lround of the value, held to 16 bits, for every float: the same
// rounding, half away from zero, without a library call for each sample.
std::int16_t ToSample(float v) {
    v = std::clamp(v, -32768.0f, 32767.0f);
    int whole = int(v);                // towards zero
    const float rest = v - float(whole);  // exact
    whole += int(rest >= 0.5f) - int(rest <= -0.5f);
    return std::int16_t(whole);
}
}  // namespace

MixFinisher::MixFinisher(int channels, int frequency, int blockFrames)
    : channels_(channels), cues_(channels, frequency), limiter_(channels, frequency),
      mix_(std::size_t(blockFrames) * std::size_t(channels)) {}

void MixFinisher::Process(std::int16_t* samples, int frames, bool muted, float music, float effects) {
    const int count = frames * channels_;
    if (muted) {
        cues_.Skip(frames);
        std::memset(samples, 0, std::size_t(count) * sizeof(std::int16_t));
        return;
    }
    if (music == 1.0f && !cues_.Sounding()) {
        // A 16-bit sample over 32768 and back is exact, and a gain of exactly
        // 1 changes nothing: under the ceiling the block would come back as it is.
        int peak = 0;
        for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        if (limiter_.Passes(float(peak) / kFullScale)) return;
    }
    ProcessInFloat(samples, frames, music, effects);
}

void MixFinisher::ProcessInFloat(std::int16_t* samples, int frames, float music, float effects) {
    const int count = frames * channels_;
    if (mix_.size() < std::size_t(count)) mix_.resize(std::size_t(count));
    const float musicGain = music / kFullScale;
    for (int i = 0; i < count; ++i) mix_[std::size_t(i)] = float(samples[i]) * musicGain;
    cues_.MixInto(mix_.data(), frames, effects);
    limiter_.Process(mix_.data(), frames);
    for (int i = 0; i < count; ++i) samples[i] = ToSample(mix_[std::size_t(i)] * kFullScale);
}

}  // namespace kelda::qt
