// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one SDL_mixer output of the program. It is opened on first use; when
// that fails (no device, no sound server) it stays shut for the rest of the
// run, so every cue and the music are silent without retrying on each call.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/qt/CueVoices.h"
#include "platform/qt/MixLimiter.h"

namespace kelda::qt {

class SdlAudioDevice {
public:
    // A small buffer keeps a cue's start within about one buffer (11.6 ms).
    static constexpr int kFrequency = 44100;
    static constexpr int kBufferFrames = 512;

    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the device on the first call; true while it is open.
    bool Ready();
    // Once open: the cues, which the device mixes in over the music, and
    // the device's channel count, which the cues' samples have.
    CueVoices& Cues() { return *cues_; }
    int Channels() const { return channels_; }

    // Silences the whole mix, music and cues, without stopping either: a
    // piece goes on in silence and is heard again where it has got to.
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }

private:
    enum class State { Untried, Open, Failed };
    bool Open();
    // Effects on the finished mix, in this order: the cues added to the
    // music, the limiter; then the mute.
    static void Finish(int channel, void* stream, int bytes, void* self);
    static void Silence(int channel, void* stream, int bytes, void* self);

    State state_ = State::Untried;
    int channels_ = 2;
    std::unique_ptr<CueVoices> cues_;
    std::unique_ptr<MixLimiter> limiter_;
    std::vector<float> mix_;  // the audio thread's
    std::atomic<bool> muted_{false};
};

}  // namespace kelda::qt
