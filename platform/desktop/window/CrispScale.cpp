// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/window/CrispScale.h"

#include <algorithm>

namespace kelda::qt {

CrispPlacement PlaceCrisp(QSize area, QSize picture) {
    // An empty picture would divide by zero below.
    if (picture.isEmpty()) return {1, QRect()};
    // The tighter side decides, rounded down: 320×240 in 1000×700 gives min(3, 2) = 2, placed at
    // (180, 110). A smaller area gives 0, raised to 1.
    int factor = std::max(1, std::min(area.width() / picture.width(), area.height() / picture.height()));
    QSize shown = picture * factor;
    QPoint topLeft((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2);
    return {factor, QRect(topLeft, shown)};
}

}  // namespace kelda::qt
