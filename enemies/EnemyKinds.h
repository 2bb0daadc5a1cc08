// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The six enemy kinds. They differ only in data: one row of kKinds each,
// served by the one MoveEnemy and CheckEnemy.
#pragma once

#include <span>

#include "core/Game.h"
#include "core/Players.h"

namespace kelda {

enum class Axis { X, Y };

struct Step {
    int dx, dy;
};

// A place on the edge the aircraft came in from: the leading coordinate 0,
// the other one random in 0 … factor × times.
struct EntryPlace {
    int factor, times;
};

struct EnemyKind {
    int16 threshold;  // joins the game once Ticks is past this
    int16 GameState::*x;
    int16 GameState::*y;
    int16 GameState::*missileX;
    int16 GameState::*missileY;
    Axis leading;     // the axis it flies along; also decides activity and edges
    Step step;
    int16 GameState::*steerToward;  // player 1's coordinate on the other axis, or none
    int leavesPast;   // the aircraft re-enters once its leading coordinate passes this
    EntryPlace entry;
    Step missileStep;
    int relaunchPast;  // the missile starts again from the aircraft past this
    Holder mask, maskSize, image, imageSize;
    int ramPoints;
    double ramLives;
    bool shootable;
    int shotPoints;
    EntryPlace hitEntry[2];  // after a ram or shot by player 1, by player 2
    double missileDamage;
    int16 missileParkY;      // a missile that struck a plane is put at this y
    int16 ramBonus[2];       // Bonus1 / Bonus2 after a ram; 0 leaves the counter alone
};

// As many as the table in EnemyKinds.cpp has rows.
extern const std::span<const EnemyKind> kKinds;

// The aircraft's coordinate along its flight: y for kinds 1 to 3, x for 4 to 6.
inline int16 Leading(const GameState& s, const EnemyKind& k) {
    return s.*(k.leading == Axis::X ? k.x : k.y);
}

bool EnemyActive(const GameState& s, const EnemyKind& k);
void MoveEnemy(Game& g, const EnemyKind& k);
void CheckEnemy(Game& g, const EnemyKind& k, const Player& player);

}  // namespace kelda
