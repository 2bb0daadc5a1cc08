// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/window/FittingScale.h"

#include <algorithm>

namespace kelda::qt {

int LargestFittingScale(QSize area, QSize picture, QSize around) {
    if (picture.isEmpty()) return 1;
    const int across = (area.width() - around.width()) / picture.width();
    const int down = (area.height() - around.height()) / picture.height();
    return std::clamp(std::min(across, down), 1, kLargestScale);
}

}  // namespace kelda::qt
