// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What plays the wave cues of sndPlaySoundA, beside the sequencer that
// plays the music (MediaControl.h).
#pragma once

#include <filesystem>

namespace kelda {

class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    // Starts the cue and returns at once; it cuts off a cue still playing.
    // A missing or unplayable file plays nothing.
    virtual void Play(const std::filesystem::path& file) = 0;
};

}  // namespace kelda
