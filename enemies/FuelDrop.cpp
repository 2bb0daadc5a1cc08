// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fuel drop: every 160 calls of the dispatcher a barrel falls across the
// field. Touching it refuels; shooting it scores and sends it back up.
#include "enemies/Enemies.h"
#include "core/Players.h"
#include "core/Playfield.h"
#include "core/Sprites.h"

namespace kelda {

namespace {

constexpr int16 kCycleTicks = 160;
constexpr int16 kFlying = -1;
constexpr int kFallStep = 10;
constexpr int kDriftStep = 3;
constexpr int kBottom = 400;
constexpr int kEntryRange = 400;
constexpr int16 kRestartY = -10;
constexpr double kRefill = 3.0;
constexpr int kShotPoints = 7;  // these do not count toward an extra life

void CheckFuel(Game& g, const Player& p) {
    GameState& s = g.gs;

    if (BodyHit(s.*p.planeX, s.*p.planeY, s.FuelX, s.FuelY)) {
        s.FuelY = kRestartY;
        s.*p.fuel += kRefill;
        s.FuelX = RandomPlace(g, kEntryRange);
        g.form1.fuelfly = 0;
    }

    // Tested where the drop is now: its new place after a touch. The flight
    // goes on, so the drop falls again from the top.
    if (ShotHit(s.*p.shotX, s.*p.shotY, s.FuelX, s.FuelY)) {
        AddPoints(s.*p.score, kShotPoints);
        ExplodeAt(g, s.FuelX, s.FuelY);
        s.*p.shotY = kOffField;
        s.FuelY = kRestartY;
        s.FuelX = RandomPlace(g, kEntryRange);
    }
}

}  // namespace

void FuelDropCycle(Game& g) {
    Form1Members& f = g.form1;
    if (f.fuelcnt == kCycleTicks) {
        f.fuelfly = kFlying;
        f.fuelcnt = 0;
    }
    // All three run even when the first check ends the flight.
    if (f.fuelfly == kFlying) {
        MoveFuel(g);
        CheckFuelPlayer1(g);
        CheckFuelPlayer2(g);
    }
    f.fuelcnt = static_cast<int16>(f.fuelcnt + 1);
}

void MoveFuel(Game& g) {
    GameState& s = g.gs;
    s.FuelY = static_cast<int16>(s.FuelY + kFallStep);
    s.FuelX = static_cast<int16>(s.FuelX + kDriftStep);
    // Past the bottom the flight ends, but the drop is still drawn (and
    // tested) once at its new place on the top edge.
    if (s.FuelY > kBottom) {
        g.form1.fuelfly = 0;
        s.FuelY = 0;
        s.FuelX = RandomPlace(g, kEntryRange);
    }
    DrawSprite(g, s.FuelX, s.FuelY, Holder::Picture15, Holder::Picture16);
}

void CheckFuelPlayer1(Game& g) { CheckFuel(g, kPlayer1); }
void CheckFuelPlayer2(Game& g) { CheckFuel(g, kPlayer2); }

}  // namespace kelda
