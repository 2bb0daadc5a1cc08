// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/audio/SoundBackEnds.h"

#include <filesystem>

#include "platform/desktop/audio/FluidSequencer.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/audio/SdlCuePlayer.h"
#include "platform/desktop/audio/SynthPreload.h"
#include "platform/desktop/logic/NativePath.h"

namespace kelda::qt {

namespace {

// Cues on SDL_mixer's channel, music rendered by FluidSynth into its stream.
class MixerBackEnd : public SoundBackEnd {
public:
    explicit MixerBackEnd(const SoundBackEndStart& with)
        : cues_(with.device), music_(with.device, with.notify, with.preload) {}
    CuePlayer& Cues() override { return cues_; }
    Sequencer& Music() override { return music_; }

private:
    SdlCuePlayer cues_;
    FluidSequencer music_;
};

std::unique_ptr<SoundBackEnd> StartMixer(const SoundBackEndStart& with) {
    if (!with.device.Ready()) return nullptr;
    return std::make_unique<MixerBackEnd>(with);
}

// No device: cues play nothing, and the music reports no hardware, as a
// device that failed to open does.
class SilentBackEnd : public SoundBackEnd, CuePlayer, Sequencer {
public:
    CuePlayer& Cues() override { return *this; }
    Sequencer& Music() override { return *this; }

private:
    void Play(const std::filesystem::path&) override {}
    bool FileExists(const std::string& device) override {
        return std::filesystem::is_regular_file(NativePath(device));
    }
    long Open(const std::string&) override { return MCIERR_HARDWARE; }
    long Play(const std::string&, bool) override { return MCIERR_INVALID_DEVICE_NAME; }
    void Stop() override {}
    void Close(const std::string&) override {}
};

std::unique_ptr<SoundBackEnd> StartSilence(const SoundBackEndStart& with) {
    // No music this run: the fonts loaded for it need not stay in memory.
    if (with.preload) with.preload->Drop();
    return std::make_unique<SilentBackEnd>();
}

}  // namespace

const std::array<SoundBackEndModule, 2> kSoundBackEnds = {{
    {"SDL_mixer with FluidSynth", &StartMixer},
    {"silence", &StartSilence},
}};

StartedSound StartSoundBackEnd(const SoundBackEndStart& with) {
    for (const SoundBackEndModule& module : kSoundBackEnds)
        if (std::unique_ptr<SoundBackEnd> backEnd = module.start(with)) return {module.name, std::move(backEnd)};
    return {nullptr, nullptr};  // not reached: silence always starts
}

}  // namespace kelda::qt
