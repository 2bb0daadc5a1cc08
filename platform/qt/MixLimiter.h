// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps the finished mix (music and cues together) under full scale, so it
// never clips: where a frame would go over the ceiling the gain drops at
// once to just meet it, then comes back to 1 over some tens of milliseconds.
#pragma once

namespace kelda::qt {

class MixLimiter {
public:
    static constexpr float kCeiling = 0.97f;    // of full scale
    static constexpr double kReleaseSeconds = 0.08;

    MixLimiter(int channels, int frequency);

    // `frames` interleaved frames in place, 1.0 being full scale.
    void Process(float* mix, int frames);
    float Gain() const { return gain_; }

private:
    int channels_;
    float release_;  // share of the way back to 1 per frame
    float gain_ = 1.0f;
};

}  // namespace kelda::qt
