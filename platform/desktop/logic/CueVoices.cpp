// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/logic/CueVoices.h"

#include <algorithm>
#include <cmath>

namespace kelda::qt {

namespace {
// Brings 16-bit samples to the range -1.0 to just below 1.0.
constexpr float kFullScale = 32768.0f;
// A cue cut while earlier ones still fade: enough for cues a tick apart.
constexpr std::size_t kMostVoices = 8;
}  // namespace

// At 48000 Hz the fade lasts 0.005 * 48000 = 240 frames. At least 1, as Start divides by it.
CueVoices::CueVoices(int channels, int frequency)
    : channels_(channels), fadeFrames_(std::max(1, int(std::lround(kFadeSeconds * frequency)))) {
    voices_.reserve(kMostVoices);
}

// The last voice is cut or dropped before the new one goes to the back. If that voice was already
// fading, it gets the same step again and its fade goes on unchanged.
void CueVoices::Start(const std::int16_t* samples, long frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!voices_.empty()) {
        Voice& cut = voices_.back();
        // Not heard yet: it goes without a sound.
        if (cut.position == 0) voices_.pop_back();
        else cut.step = -1.0f / float(fadeFrames_);
    }
    // The front voice is the oldest, so the furthest into its fade.
    if (voices_.size() == kMostVoices) voices_.erase(voices_.begin());
    voices_.push_back(Voice{samples, frames, 0, 1.0f, 0.0f});
}

void CueVoices::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

// Adds to what `mix` already holds, so the caller must have filled or cleared it.
void CueVoices::MixInto(float* mix, int frames, float level) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& voice : voices_) {
        const int n = int(std::min<long>(frames, voice.frames - voice.position));
        const std::int16_t* in = voice.samples + voice.position * channels_;
        float* out = mix;
        for (int i = 0; i < n && voice.gain > 0.0f; ++i) {
            // Worked out anew each frame, since a fading voice's gain falls by one step per frame.
            const float gain = voice.gain * level / kFullScale;
            for (int c = 0; c < channels_; ++c) *out++ += float(*in++) * gain;
            voice.gain += voice.step;
        }
        // Counts all n frames even if the fade ended earlier in the block; such a voice has no
        // gain left and is dropped below.
        voice.position += n;
    }
    DropFinished();
}

void CueVoices::Skip(int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& voice : voices_) {
        const long n = std::min<long>(frames, voice.frames - voice.position);
        // Fades go on unheard at the same pace: 120 frames skipped of a 240-frame fade take the
        // gain from 1.0 to 0.5.
        voice.gain += voice.step * float(n);
        voice.position += n;
    }
    DropFinished();
}

bool CueVoices::Sounding() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !voices_.empty();
}

// remove_if keeps the order of the voices that stay, which Start needs to find the newest at the
// back.
void CueVoices::DropFinished() {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.position >= v.frames || v.gain <= 0.0f; }),
                  voices_.end());
}

}  // namespace kelda::qt
