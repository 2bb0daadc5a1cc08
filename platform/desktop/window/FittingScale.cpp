// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/window/FittingScale.h"

#include <algorithm>
#include <cmath>

namespace kelda::qt {

int DevicePixelsPerPixel(double ratio, int scale) {
    return std::max(1, static_cast<int>(std::lround(ratio * scale)));
}

QSize PlayfieldUnits(QSize picture, double ratio, int scale) {
    const int block = DevicePixelsPerPixel(ratio, scale);
    // Qt rounds units x ratio to device pixels: the fewest units that round
    // to at least the picture's device size.
    auto units = [&](int pixels) {
        const int device = pixels * block;
        int n = static_cast<int>(std::floor(device / ratio));
        while (std::lround(n * ratio) < device) ++n;
        return n;
    };
    return {units(picture.width()), units(picture.height())};
}

int LargestFittingScale(QSize area, QSize picture, QSize around, double ratio) {
    if (picture.isEmpty()) return 1;
    for (int scale = kLargestScale; scale > 1; --scale) {
        const QSize window = PlayfieldUnits(picture, ratio, scale) + around;
        if (window.width() <= area.width() && window.height() <= area.height()) return scale;
    }
    return 1;
}

}  // namespace kelda::qt
