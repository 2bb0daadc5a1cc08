// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/audio/QtSound.h"

#include <filesystem>

#include "platform/desktop/logic/NativePath.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/audio/SdlCuePlayer.h"
#include "platform/desktop/audio/FluidSequencer.h"
#include "platform/services/ShortPath.h"

namespace kelda::qt {

// Plays cues and music through one shared SdlAudioDevice, which is handed to both the cue player
// and the sequencer and so must be made before them. Making it opens nothing; the first Ready()
// call does. Music commands go as text through mci_ to the sequencer, while muting acts on the
// device and covers both.
QtSound::QtSound(Notify postNotify, SynthPreload* preload)
    : postNotify_(std::move(postNotify)),
      device_(std::make_unique<SdlAudioDevice>()),
      cues_(std::make_unique<SdlCuePlayer>(*device_)),
      sequencer_(std::make_unique<FluidSequencer>(*device_, postNotify_, preload)),
      mci_(*sequencer_) {}

QtSound::~QtSound() = default;

bool QtSound::DeviceReady() { return device_->Ready(); }

void QtSound::PlayWave(const std::filesystem::path& file) {
    // Ready() comes first: until it has opened the device, there is no finisher for Play to start
    // a cue on.
    if (device_->Ready()) cues_->Play(file);
}

long QtSound::SendCommand(const std::string& command, bool withCallback) {
    return mci_.Send(command, withCallback);
}

void QtSound::SetMuted(bool muted) { device_->SetMuted(muted); }

bool QtSound::Muted() const { return device_->Muted(); }

int QtSound::ShortPath(const std::string& longPath, std::string& buffer, int bufferSize) {
    bool exists = !longPath.empty() && std::filesystem::exists(NativePath(longPath));
    return CopyShortPath(longPath, exists, buffer, bufferSize);
}

}  // namespace kelda::qt
