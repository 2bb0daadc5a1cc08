// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wave cues, one at a time: a new cue cuts off the one still playing,
// which fades out over a few milliseconds. Each file is loaded once and
// kept; a file that could not be loaded is tried again next time, so one
// that appears later still plays.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/services/CuePlayer.h"

struct Mix_Chunk;

namespace kelda::qt {

class SdlAudioDevice;

class SdlCuePlayer : public CuePlayer {
public:
    explicit SdlCuePlayer(SdlAudioDevice& device) : device_(device) {}
    ~SdlCuePlayer() override;
    SdlCuePlayer(const SdlCuePlayer&) = delete;
    SdlCuePlayer& operator=(const SdlCuePlayer&) = delete;

    // Needs the open device. A missing or unplayable file plays nothing.
    void Play(const std::filesystem::path& file) override;

private:
    SdlAudioDevice& device_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace kelda::qt
