// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One enemy kind's tick: move and draw it with its missile, then test it
// against each player. Every kind runs through this code with its own row.
#include "enemies/Enemies.h"
#include "enemies/EnemyKinds.h"
#include "core/Playfield.h"
#include "core/Sprites.h"

namespace kelda {

namespace {

constexpr int kSteerStep = 3;

void Move(int16& coordinate, int by) { coordinate = static_cast<int16>(coordinate + by); }

void Enter(Game& g, const EnemyKind& k, EntryPlace place) {
    GameState& s = g.gs;
    int16 random = RandomPlace(g, place.factor, place.times);
    if (k.leading == Axis::X) {
        s.*k.x = 0;
        s.*k.y = random;
    } else {
        s.*k.x = random;
        s.*k.y = 0;
    }
}

}  // namespace

bool EnemyActive(const GameState& s, const EnemyKind& k) {
    return s.Ticks > k.threshold || Leading(s, k) > 0;
}

void MoveEnemy(Game& g, const EnemyKind& k) {
    GameState& s = g.gs;
    int16& x = s.*k.x;
    int16& y = s.*k.y;
    int16& missileX = s.*k.missileX;
    int16& missileY = s.*k.missileY;

    Move(x, k.step.dx);
    Move(y, k.step.dy);
    Move(missileX, k.missileStep.dx);
    Move(missileY, k.missileStep.dy);

    if (Leading(s, k) > k.leavesPast) Enter(g, k, k.entry);

    // The second comparison sees the value after the first: 1 or 2 short
    // of the target ends where it started, past it goes back by 3.
    if (k.steerToward) {
        int16& c = k.leading == Axis::X ? y : x;
        int16 target = s.*k.steerToward;
        if (c < target) Move(c, kSteerStep);
        if (c > target) Move(c, -kSteerStep);
    }

    int16 missileLeading = k.leading == Axis::X ? missileX : missileY;
    if (missileLeading > k.relaunchPast) {
        missileX = x;
        missileY = y;
    }

    DrawSprite(g, missileX, missileY, Holder::Picture7, Holder::Picture8);
    DrawSprite(g, x, y, k.mask, k.image, k.maskSize, k.imageSize);
}

void CheckEnemy(Game& g, const EnemyKind& k, const Player& p) {
    GameState& s = g.gs;
    int16& x = s.*k.x;
    int16& y = s.*k.y;

    // Ram: the plane explodes first, then the aircraft.
    if (BodyHit(s.*p.planeX, s.*p.planeY, x, y)) {
        AwardPoints(s, p, k.ramPoints);
        s.*p.life -= k.ramLives;
        ExplodeAt(g, s.*p.planeX, s.*p.planeY);
        ExplodeAt(g, x, y);
        Enter(g, k, k.hitEntry[p.index]);
        // The bonus replaces what is left of the counter.
        if (k.ramBonus[p.index] != 0) s.*p.bonus = k.ramBonus[p.index];
    }

    // Shot, against where the aircraft is now (its new place after a ram).
    if (k.shootable && ShotHit(s.*p.shotX, s.*p.shotY, x, y)) {
        AwardPoints(s, p, k.shotPoints);
        ExplodeAt(g, x, y);
        s.*p.shotY = kOffField;
        Enter(g, k, k.hitEntry[p.index]);
    }

    // Missile: parked at once, so the other player's check no longer finds it.
    if (BodyHit(s.*k.missileX, s.*k.missileY, s.*p.planeX, s.*p.planeY)) {
        s.*p.life -= k.missileDamage;
        ExplodeAt(g, s.*p.planeX, s.*p.planeY);
        s.*k.missileY = k.missileParkY;
    }
}

}  // namespace kelda
