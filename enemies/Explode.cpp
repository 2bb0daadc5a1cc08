// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One explosion at (BoomX, BoomY); it also pays out player 1's extra life.
#include <cstdlib>

#include "enemies/Enemies.h"
#include "core/Sprites.h"

namespace kelda {

namespace {
constexpr int kExtraLifePoints = 100;
}

void Explode(Game& g) {
    GameState& s = g.gs;
    // Only player 1 earns extra lives. What carries over is the last digit
    // of the score, not the points above 100.
    if (s.LifeBonus >= kExtraLifePoints) {
        s.Life1 += 1;
        s.LifeBonus = static_cast<int16>(std::abs(s.Score1 % 10));
    }
    DrawSprite(g, s.BoomX, s.BoomY, Holder::Picture9, Holder::Picture10);
    g.platform.sndPlaySoundA(g.Asset("\\EXPLODE.WAV"), SND_ASYNC);
}

void ExplodeAt(Game& g, int16 x, int16 y) {
    g.gs.BoomX = x;
    g.gs.BoomY = y;
    Explode(g);
}

}  // namespace kelda
