// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/audio/SdlCuePlayer.h"

#include <SDL_mixer.h>

#include "platform/desktop/audio/SdlAudioDevice.h"

namespace kelda::qt {

SdlCuePlayer::~SdlCuePlayer() {
    if (chunks_.empty()) return;
    device_.Cues().StopAll();  // the audio thread lets go of the samples first
    for (const auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
}

void SdlCuePlayer::Play(const std::filesystem::path& file) {
    Mix_Chunk*& chunk = chunks_[file.native()];
    if (!chunk) {
        // Converted to the device's own format: 16-bit, its channels and rate.
        chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return;
    }
    const long frames = long(chunk->alen) / (long(sizeof(Sint16)) * device_.Channels());
    device_.Cues().Start(reinterpret_cast<const Sint16*>(chunk->abuf), frames);
}

}  // namespace kelda::qt
