// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window goes so that the players can reach it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kelda::qt {

// The top-left corner for a frame of `size` asked for at `wanted` on a
// screen whose free area is `area`: the whole frame inside the area where it
// fits; where it is wider or taller than the area, at the area's left or top
// edge, so that its title bar and menu bar stay on the screen.
QPoint KeptOnScreen(const QPoint& wanted, const QSize& size, const QRect& area);

}  // namespace kelda::qt
