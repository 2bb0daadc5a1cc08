// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two hit rules and the random places on an edge.
#include <cmath>

#include "enemies/Enemies.h"

namespace kelda {

namespace {
constexpr int kBodyMargin = 30;
constexpr int kShotReachAbove = 100;  // a shot hits a target up to 100 pixels below it
}  // namespace

bool BodyHit(int px, int py, int tx, int ty) {
    return tx - kBodyMargin < px && px < tx + kBodyMargin &&
           ty - kBodyMargin < py && py < ty + kBodyMargin;
}

bool ShotHit(int sx, int sy, int tx, int ty) {
    return tx - kBodyMargin < sx && sx < tx + kBodyMargin &&
           ty - kShotReachAbove < sy && sy < ty + kBodyMargin;
}

// std::nearbyint rounds in the current mode, which the game never changes
// from the default: to nearest, halves to the even neighbour.
int16 RandomPlace(Game& g, int factor, int times) {
    return static_cast<int16>(std::nearbyint(g.platform.NextRandom() * factor * times));
}

int16 RandomPlace(Game& g, int range) { return RandomPlace(g, range, 1); }

}  // namespace kelda
