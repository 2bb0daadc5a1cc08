// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The wave cues as they sound: one at a time, a new cue cutting off the one
// still playing. The cue cut off fades out over a few milliseconds instead
// of stopping dead, so the cut makes no click.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace kelda::qt {

class CueVoices {
public:
    static constexpr double kFadeSeconds = 0.005;

    CueVoices(int channels, int frequency);

    // Plays `frames` frames of interleaved 16-bit samples, which stay valid
    // until the next StopAll. Any thread.
    void Start(const std::int16_t* samples, long frames);
    // Silence at once; afterwards no sample given so far is read.
    void StopAll();
    // Adds the cues' next `frames` frames into `mix`, interleaved, 1.0 being
    // full scale, each sample times `level`. On the audio thread.
    void MixInto(float* mix, int frames, float level = 1.0f);
    // Moves the cues on by `frames` frames without a sound, as when muted.
    void Skip(int frames);
    // True while any cue still has samples to add. Any thread.
    bool Sounding();

private:
    void DropFinished();  // with mutex_ held

    struct Voice {
        const std::int16_t* samples;
        long frames;
        long position;
        float gain;
        float step;  // per frame: 0 while it plays, below 0 while it fades
    };

    const int channels_;
    const int fadeFrames_;
    std::mutex mutex_;
    std::vector<Voice> voices_;  // the last one plays, any before it fade out
};

}  // namespace kelda::qt
