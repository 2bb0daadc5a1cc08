// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/audio/SdlSound.h"

#include <filesystem>

#include "platform/desktop/logic/NativePath.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/services/ShortPath.h"

namespace kelda::qt {

// Passes cues and music commands to a back end that BackEnd() starts on first need and then keeps,
// while mute, hush and levels go straight to the device object. That object exists from
// construction, still unopened, so these settings can be made before any sound and hold once a
// back end starts.
SdlSound::SdlSound(Notify postNotify, SynthPreload* preload)
    : postNotify_(std::move(postNotify)), preload_(preload), device_(std::make_unique<SdlAudioDevice>()) {}

SdlSound::~SdlSound() = default;

SdlSound::Started& SdlSound::BackEnd() {
    if (!started_) started_ = std::make_unique<Started>(StartSoundBackEnd({*device_, postNotify_, preload_}));
    return *started_;
}

bool SdlSound::DeviceReady() { return device_->Ready(); }

// No Ready() check is needed: when the device cannot open, the back end picked is the silent one,
// whose Play does nothing.
void SdlSound::PlayWave(const std::filesystem::path& file) { BackEnd().backEnd->Cues().Play(file); }

long SdlSound::SendCommand(const std::string& command, bool withCallback) {
    return BackEnd().mci.Send(command, withCallback);
}

void SdlSound::SetMuted(bool muted) { device_->SetMuted(muted); }

bool SdlSound::Muted() const { return device_->Muted(); }

void SdlSound::SetHushed(bool hushed) { device_->SetHushed(hushed); }

// The device clamps the level, so 12 is kept as 10 and -1 as 0.
void SdlSound::SetMusicLevel(int level) { device_->SetMusicLevel(level); }
void SdlSound::SetEffectsLevel(int level) { device_->SetEffectsLevel(level); }
int SdlSound::MusicLevel() const { return device_->MusicLevel(); }
int SdlSound::EffectsLevel() const { return device_->EffectsLevel(); }

int SdlSound::ShortPath(const std::string& longPath, std::string& buffer, int bufferSize) {
    bool exists = !longPath.empty() && std::filesystem::exists(NativePath(longPath));
    return CopyShortPath(longPath, exists, buffer, bufferSize);
}

}  // namespace kelda::qt
