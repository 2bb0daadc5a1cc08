// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Wave cues and the media control layer for the music. The back end is
// picked from the table in SoundBackEnds.h on the first cue or music
// command: SDL2_mixer with FluidSynth when the audio device opens, else
// silence for the rest of the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/audio/SoundBackEnds.h"
#include "platform/services/MediaControl.h"

namespace kelda::qt {

class SdlAudioDevice;
class SynthPreload;

class SdlSound {
public:
    // postNotify is called (from any thread) when a "notify" play stops; it
    // must hand the wParam to the user-interface thread.
    using Notify = std::function<void(std::uintptr_t wParam)>;
    // The music's synthesizer comes from `preload` when it has one.
    explicit SdlSound(Notify postNotify, SynthPreload* preload = nullptr);
    ~SdlSound();  // closes the audio device
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Opens the audio device on the first call; false when it cannot be had.
    bool DeviceReady();
    void PlayWave(const std::filesystem::path& file);  // sndPlaySoundA with SND_ASYNC
    long SendCommand(const std::string& command, bool withCallback);  // mciSendStringA
    int ShortPath(const std::string& longPath, std::string& buffer, int bufferSize);

    // All sound off or on again; music and cues go on in silence.
    void SetMuted(bool muted);
    bool Muted() const;
    // Silent as muted, whatever the player's mute says, until let go.
    void SetHushed(bool hushed);
    // The music's and the cues' own levels, 0 to 10 (see SdlAudioDevice);
    // at 0 they go on in silence, like muted.
    void SetMusicLevel(int level);
    void SetEffectsLevel(int level);
    int MusicLevel() const;
    int EffectsLevel() const;
    // The back end's name once the first cue or command has picked it.
    const char* BackEndName() const { return started_ ? started_->name : nullptr; }

private:
    struct Started {
        explicit Started(StartedSound sound)
            : name(sound.name), backEnd(std::move(sound.backEnd)), mci(backEnd->Music()) {}
        const char* name;
        std::unique_ptr<SoundBackEnd> backEnd;
        MediaControl mci;
    };
    Started& BackEnd();

    Notify postNotify_;
    SynthPreload* preload_;
    // The device holds the mute and the levels; the back end is released first.
    std::unique_ptr<SdlAudioDevice> device_;
    std::unique_ptr<Started> started_;
};

}  // namespace kelda::qt
