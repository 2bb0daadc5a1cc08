// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Hits, explosions, the six enemy kinds and the fuel drop.
#pragma once

#include "core/Game.h"

namespace kelda {

// The box tests. Positions are sprite corners; all bounds are strict.
bool BodyHit(int px, int py, int tx, int ty);  // point P against target T, ±30
bool ShotHit(int sx, int sy, int tx, int ty);  // shot S against T, -100 … +30 in y

// NextRandom × range, rounded to the nearest integer, ties to even.
int16 RandomPlace(Game& g, int range);
// The same with the product formed as NextRandom × factor × times.
int16 RandomPlace(Game& g, int factor, int times);

void Explode(Game& g);
void ExplodeAt(Game& g, int16 x, int16 y);  // BoomX, BoomY := x, y; Explode
void CheckPlayers(Game& g);
void MoveEnemies(Game& g);

// The fuel-drop cycle, the dispatcher's last step.
void FuelDropCycle(Game& g);
void MoveFuel(Game& g);
void CheckFuelPlayer1(Game& g);
void CheckFuelPlayer2(Game& g);

}  // namespace kelda
