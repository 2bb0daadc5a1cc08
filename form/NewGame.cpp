// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// modMainVars: setting up a new game.
#include "form/Form1.h"
#include "core/Playfield.h"
#include "planes/Planes.h"

namespace kelda {

void NewGame(Game& g) {
    GameState& s = g.gs;
    s.Plane1X = 300; s.Plane1Y = 400;
    s.Plane2X = 300; s.Plane2Y = -20;
    ResetEnemies(g);
    s.Ticks = 0;
    s.Life1 = 5.0; s.Life2 = 5.0;
    s.Score1 = 0; s.LifeBonus = 0; s.Score2 = 0;
    s.HoldCtrl = 0;
    s.Playing = 1;
    s.HoldS = 1;  // player 2's one step below moves plane 2 down into the field
    s.Fuel1 = 7.0; s.Fuel2 = 7.0;
    s.HoldLeft = 0; s.HoldUp = 0; s.HoldRight = 0; s.HoldDown = 0;
    s.HoldSpace = 0; s.HoldA = 0; s.HoldW = 0; s.HoldD = 0;
    PLANE2(g);
    s.HoldS = 0;
    g.form1.AirFace2 = FaceDown;
    s.Bonus1 = 0; s.Bonus2 = 0;
}

void ResetEnemies(Game& g) {
    GameState& s = g.gs;
    // Kinds 1 to 3 start on the top edge, kinds 4 to 6 on the left edge.
    s.Enemy1X = 250; s.Enemy1Y = 0; s.Enemy2X = 250; s.Enemy2Y = 0; s.Enemy3X = 250; s.Enemy3Y = 0;
    s.Enemy4X = 0; s.Enemy4Y = 200; s.Enemy5X = 0; s.Enemy5Y = 200; s.Enemy6X = 0; s.Enemy6Y = 200;
    s.Enemy1ShotX = 250; s.Enemy1ShotY = 0; s.Enemy2ShotX = 250; s.Enemy2ShotY = 0;
    s.Enemy3ShotX = 250; s.Enemy3ShotY = 0;
    s.Enemy4ShotX = 0; s.Enemy4ShotY = 200; s.Enemy5ShotX = 0; s.Enemy5ShotY = 200;
    s.Enemy6ShotX = 0; s.Enemy6ShotY = 200;
    s.BgOffset = kScrollRestart;
}

}  // namespace kelda
