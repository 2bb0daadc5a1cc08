// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps the finished mix (music and cues together) under full scale, so it
// never clips: where a frame would go over the ceiling the gain drops at
// once to just meet it, then comes back to 1 over some tens of milliseconds
// and, a second or so later, rests at exactly 1 again.
#pragma once

namespace kelda::qt {

class MixLimiter {
public:
    static constexpr float kCeiling = 0.97f;    // of full scale
    static constexpr double kReleaseSeconds = 0.08;

    MixLimiter(int channels, int frequency);

    // `frames` interleaved frames in place, 1.0 being full scale.
    void Process(float* mix, int frames);
    float Gain() const { return 1.0f - deficit_; }
    // True when Process would leave a block whose largest magnitude is
    // `peak` exactly as it is (and itself unchanged): the gain rests at 1
    // and the block stays under the ceiling.
    bool Passes(float peak) const { return deficit_ == 0.0f && !(peak > kCeiling); }

private:
    int channels_;
    float keep_;           // share of the gain's distance below 1 left after a frame
    float deficit_ = 0.0f;  // 1 minus the gain
};

}  // namespace kelda::qt
