// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/MixLimiter.h"

#include <cmath>

namespace kelda::qt {

MixLimiter::MixLimiter(int channels, int frequency)
    : channels_(channels), release_(float(1.0 - std::exp(-1.0 / (kReleaseSeconds * frequency)))) {}

void MixLimiter::Process(float* mix, int frames) {
    for (int i = 0; i < frames; ++i, mix += channels_) {
        float peak = 0.0f;
        for (int c = 0; c < channels_; ++c) peak = std::fmax(peak, std::fabs(mix[c]));
        // The release step runs before the ceiling check, so recovery cannot lift a frame over the
        // ceiling. At gain 1 a peak of 1.94 sets the gain to 0.5, and that frame leaves at 0.97.
        gain_ += (1.0f - gain_) * release_;
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        for (int c = 0; c < channels_; ++c) mix[c] *= gain_;
    }
}

}  // namespace kelda::qt
