// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What happens to the mixer's output before it leaves: the music and the
// cues each at their own level, the cues added over the music, the limiter,
// then the mute. Most buffers have no cue in them
// and nothing to limit; those are left as they are, which is what the full
// path in float gives back for them, sample for sample.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/logic/CueVoices.h"
#include "platform/desktop/logic/MixLimiter.h"

namespace kelda::qt {

class MixFinisher {
public:
    // Room is made for blocks of `blockFrames` up front, so that the audio
    // thread does not allocate.
    MixFinisher(int channels, int frequency, int blockFrames);

    CueVoices& Cues() { return cues_; }

    // `frames` interleaved 16-bit frames of music in place. The music's
    // samples are scaled by `music`, the cues' by `effects` (0 to 1), before
    // the limiter; at 0 they move on unheard. Muted, the cues move on and
    // the block becomes silence. On the audio thread.
    void Process(std::int16_t* samples, int frames, bool muted, float music = 1.0f, float effects = 1.0f);
    // The same unmuted, always through float: what Process stands for.
    void ProcessInFloat(std::int16_t* samples, int frames, float music = 1.0f, float effects = 1.0f);

private:
    const int channels_;
    CueVoices cues_;
    MixLimiter limiter_;
    std::vector<float> mix_;
};

}  // namespace kelda::qt
