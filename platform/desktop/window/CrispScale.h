// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the playfield's picture goes in the area that shows it, both in
// device pixels: each picture pixel becomes a square of a whole number of
// device pixels, the largest that fits (at least one), centred; the rest of
// the area is black. A fractional stretch would blur or make uneven pixels.
#pragma once

#include <QRect>
#include <QSize>

namespace kelda::qt {

struct CrispPlacement {
    int factor;
    QRect target;
};

CrispPlacement PlaceCrisp(QSize area, QSize picture);

}  // namespace kelda::qt
