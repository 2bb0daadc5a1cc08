// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/window/OnScreen.h"

#include <algorithm>

namespace kelda::qt {

namespace {
// One axis at a time: 300 long, wanted at 900 in an area from 0 to 1000, starts at 700.
int KeptInside(int wanted, int length, int areaStart, int areaLength) {
    // Too long, the upper bound would fall below the lower, which std::clamp does not allow.
    if (length > areaLength) return areaStart;
    return std::clamp(wanted, areaStart, areaStart + areaLength - length);
}
}  // namespace

QPoint KeptOnScreen(const QPoint& wanted, const QSize& size, const QRect& area) {
    return QPoint(KeptInside(wanted.x(), size.width(), area.x(), area.width()),
                  KeptInside(wanted.y(), size.height(), area.y(), area.height()));
}

}  // namespace kelda::qt
