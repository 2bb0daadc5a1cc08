// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one SDL_mixer output of the program. It is opened on first use; when
// that fails (no device, no sound server) it stays shut for the rest of the
// run, so every cue and the music are silent without retrying on each call.
#pragma once

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/desktop/logic/MixFinisher.h"

namespace kelda::qt {

class SdlAudioDevice {
public:
    // A cue starts within about one buffer (23 ms), as in other desktop
    // games; a smaller buffer would wake the audio thread more often.
    static constexpr int kFrequency = 44100;
    static constexpr int kBufferFrames = 1024;

    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the device on the first call; true while it is open.
    bool Ready();
    // Once open: the cues, which the device mixes in over the music, and
    // the device's channel count, which the cues' samples have.
    CueVoices& Cues() { return finisher_->Cues(); }
    int Channels() const { return channels_; }

    // Silences the whole mix, music and cues, without stopping either: a
    // piece goes on in silence and is heard again where it has got to.
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }
    // The same silence apart from the player's mute, for the program's own
    // use (a game caught up unheard).
    void SetHushed(bool hushed) { hushed_ = hushed; }
    // The music's and the cues' levels, 0 (silent, still moving on) to
    // kFullLevel, in tenths of their samples as they are.
    static constexpr int kFullLevel = 10;
    void SetMusicLevel(int level) { musicLevel_ = std::clamp(level, 0, kFullLevel); }
    void SetEffectsLevel(int level) { effectsLevel_ = std::clamp(level, 0, kFullLevel); }
    int MusicLevel() const { return musicLevel_; }
    int EffectsLevel() const { return effectsLevel_; }

private:
    enum class State { Untried, Open, Failed };
    bool Open();
    // The effect on the finished mix: levels, cues, limiter and mute.
    static void Finish(int channel, void* stream, int bytes, void* self);

    State state_ = State::Untried;
    int channels_ = 2;
    std::unique_ptr<MixFinisher> finisher_;
    std::atomic<bool> muted_{false};
    std::atomic<bool> hushed_{false};
    std::atomic<int> musicLevel_{kFullLevel};
    std::atomic<int> effectsLevel_{kFullLevel};
};

}  // namespace kelda::qt
