// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hits between the two players: a collision, and each one's shot.
#include "enemies/Enemies.h"
#include "core/Players.h"
#include "core/Playfield.h"

namespace kelda {

namespace {

constexpr int kCollisionPoints = 5;
constexpr int kShotPoints = 3;
constexpr int16 kShot2Gone = 500;  // player 2's shot is put below the field

}  // namespace

void CheckPlayers(Game& g) {
    GameState& s = g.gs;

    // The planes are not pushed apart: they collide again next tick.
    if (BodyHit(s.Plane1X, s.Plane1Y, s.Plane2X, s.Plane2Y)) {
        AwardPoints(s, kPlayer1, kCollisionPoints);
        AwardPoints(s, kPlayer2, kCollisionPoints);
        s.Life1 -= 1;
        s.Life2 -= 1;
        ExplodeAt(g, s.Plane1X, s.Plane1Y);
        ExplodeAt(g, s.Plane2X, s.Plane2Y);
    }

    if (ShotHit(s.Shot1X, s.Shot1Y, s.Plane2X, s.Plane2Y)) {
        AwardPoints(s, kPlayer1, kShotPoints);
        s.Life2 -= 1;
        ExplodeAt(g, s.Plane2X, s.Plane2Y);
        s.Shot1Y = kOffField;
    }

    // Player 2's shot meets plane 1 with the body test: ±30 on both axes.
    if (BodyHit(s.Shot2X, s.Shot2Y, s.Plane1X, s.Plane1Y)) {
        AwardPoints(s, kPlayer2, kShotPoints);
        s.Life1 -= 1;
        ExplodeAt(g, s.Plane1X, s.Plane1Y);
        s.Shot2Y = kShot2Gone;
    }
}

}  // namespace kelda
