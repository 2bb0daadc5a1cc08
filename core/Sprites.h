// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a sprite pair: the mask ANDed in, then the image ORed over it.
#pragma once

#include "core/Game.h"

namespace kelda {

// Each blit takes its width and height from a size holder; most sprites use
// their own holders, the enemy aircraft borrow those of the player's plane.
inline void DrawSprite(Game& g, int x, int y, Holder mask, Holder image, Holder maskSize,
                       Holder imageSize) {
    Platform& p = g.platform;
    p.BitBlt(x, y, p.HolderWidth(maskSize), p.HolderHeight(maskSize), mask, 0, 0, RasterOp::SRCAND);
    p.BitBlt(x, y, p.HolderWidth(imageSize), p.HolderHeight(imageSize), image, 0, 0,
             RasterOp::SRCPAINT);
}

inline void DrawSprite(Game& g, int x, int y, Holder mask, Holder image) {
    DrawSprite(g, x, y, mask, image, mask, image);
}

}  // namespace kelda
