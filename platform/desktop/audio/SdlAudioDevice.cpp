// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace kelda::qt {

namespace {

// SDL_mixer's device and its music hook are process-wide: one holder at a time.
const SdlAudioDevice* g_holder = nullptr;

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    if (state_ != State::Open) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_holder = nullptr;
}

bool SdlAudioDevice::Ready() {
    if (state_ == State::Untried) state_ = Open() ? State::Open : State::Failed;
    return state_ == State::Open;
}

bool SdlAudioDevice::Open() {
    if (g_holder) return false;
    // SDL's audio brings up its event queue, which would take over SIGINT and
    // SIGTERM; nobody reads that queue, so the program would no longer end on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels_);
    if (format != AUDIO_S16SYS) {  // asked for and never changed by SDL_mixer
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The cues are mixed here, not on the mixer's channels, which would
    // stop a cue dead when the next one starts and clip their sum.
    Mix_AllocateChannels(0);
    finisher_ = std::make_unique<MixFinisher>(channels_, frequency, kBufferFrames);
    // On the finished mix: whatever plays, muting silences what leaves the
    // mixer, and the music's clock still counts the frames.
    Mix_RegisterEffect(MIX_CHANNEL_POST, &SdlAudioDevice::Finish, nullptr, this);
    g_holder = this;
    return true;
}

void SdlAudioDevice::Finish(int, void* stream, int bytes, void* self) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / int(sizeof(Sint16)) / device->channels_;
    const auto share = [](int level) { return float(level) / float(kFullLevel); };
    device->finisher_->Process(static_cast<Sint16*>(stream), frames, device->muted_ || device->hushed_, share(device->musicLevel_),
                               share(device->effectsLevel_));
}

}  // namespace kelda::qt
