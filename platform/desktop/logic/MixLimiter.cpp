// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/logic/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace kelda::qt {

namespace {
// Below this the gain 1 - deficit rounds to 1 in float anyway; calling it
// 0 lets the gain come to rest instead of creeping on for seconds.
constexpr float kRestingDeficit = 0x1p-25f;
}  // namespace

MixLimiter::MixLimiter(int channels, int frequency)
    : channels_(channels), keep_(float(std::exp(-1.0 / (kReleaseSeconds * frequency)))) {}

void MixLimiter::Process(float* mix, int frames) {
    for (int i = 0; i < frames; ++i, mix += channels_) {
        float peak = 0.0f;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(mix[c]));
        deficit_ *= keep_;
        if (deficit_ <= kRestingDeficit) deficit_ = 0.0f;
        float gain = 1.0f - deficit_;
        if (peak * gain > kCeiling) {
            gain = kCeiling / peak;
            deficit_ = 1.0f - gain;
        }
        for (int c = 0; c < channels_; ++c) mix[c] *= gain;
    }
}

}  // namespace kelda::qt
