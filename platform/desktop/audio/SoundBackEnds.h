// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound back ends, one table of them tried in order when the first cue
// or music command comes: the first that starts plays the cues and the
// music for the rest of the run. Silence, last, always starts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/services/CuePlayer.h"
#include "platform/services/MediaControl.h"

namespace kelda::qt {

class SdlAudioDevice;
class SynthPreload;

class SoundBackEnd {
public:
    virtual ~SoundBackEnd() = default;
    virtual CuePlayer& Cues() = 0;
    virtual Sequencer& Music() = 0;
};

struct SoundBackEndStart {
    SdlAudioDevice& device;
    // Called from any thread when a "notify" play stops.
    std::function<void(std::uintptr_t wParam)> notify;
    SynthPreload* preload;  // may be null
};

struct SoundBackEndModule {
    const char* name;
    // The started back end; null when it cannot play on this machine.
    std::unique_ptr<SoundBackEnd> (*start)(const SoundBackEndStart& with);
};

extern const std::array<SoundBackEndModule, 2> kSoundBackEnds;

struct StartedSound {
    const char* name;
    std::unique_ptr<SoundBackEnd> backEnd;
};
StartedSound StartSoundBackEnd(const SoundBackEndStart& with);

}  // namespace kelda::qt
