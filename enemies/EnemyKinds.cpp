// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds table. Kinds 1 to 3 fly down the field, 4 to 6 across it; they
// join in the order 1, 4, 2, 5, 3, 6, one every 100 ticks.
#include "enemies/EnemyKinds.h"

namespace kelda {

namespace {

using S = GameState;
// Enter zeroes the leading coordinate and draws the other one, so this pair means a place along
// the top only in a row led by Axis::Y. In a row led by Axis::X it would set y, up to 580.
constexpr EntryPlace kTopEdge{580, 1};    // (random 0 … 580, 0)
// For rows led by Axis::X, where the draw goes to y: a random number of 0.25 enters at (0, 100).
constexpr EntryPlace kLeftEdge{400, 1};   // (0, random 0 … 400)
// RandomPlace multiplies by 12 and then by 5 before it rounds, so 0.5 gives x = 30. The factors
// stay apart because a floating-point product can depend on how it is formed.
constexpr EntryPlace kTopLeftCorner{12, 5};  // (random 0 … 60, 0)

// MoveEnemies runs the rows in this order, and an earlier row's hits are already in the state when
// a later one is tested. The limits are strict: kind 1 gains 10 a tick, stays at y = 400 and
// re-enters at 410. Steering comes on top of the step: kind 5 at y = 100 drops to 98, then goes to
// 101 for a target of 200, or to 95 for one of 50. A missile parked at y = 500 by kinds 1 to 3
// relaunches on its kind's next move, at 520; kinds 4 to 6 relaunch by x, so theirs flies on out
// of reach until x passes 680.
const EnemyKind kTable[] = {
    {   // kind 1
        .threshold = 0, .x = &S::Enemy1X, .y = &S::Enemy1Y,
        .missileX = &S::Enemy1ShotX, .missileY = &S::Enemy1ShotY,
        .leading = Axis::Y, .step = {0, 10}, .steerToward = nullptr,
        .leavesPast = 400, .entry = kTopEdge,
        .missileStep = {2, 20}, .relaunchPast = 500,
        .mask = Holder::Picture19, .maskSize = Holder::Picture3,
        .image = Holder::Picture20, .imageSize = Holder::Picture4,
        .ramPoints = 1, .ramLives = 1, .shootable = true, .shotPoints = 1,
        .hitEntry = {kTopEdge, kTopEdge},
        .missileDamage = 1, .missileParkY = 500, .ramBonus = {0, 0},
    },
    {   // kind 2: steers toward player 1's x; player 1's kills come back near the corner
        .threshold = 200, .x = &S::Enemy2X, .y = &S::Enemy2Y,
        .missileX = &S::Enemy2ShotX, .missileY = &S::Enemy2ShotY,
        .leading = Axis::Y, .step = {0, 10}, .steerToward = &S::Plane1X,
        .leavesPast = 400, .entry = kTopEdge,
        .missileStep = {2, 20}, .relaunchPast = 500,
        .mask = Holder::Picture19, .maskSize = Holder::Picture3,
        .image = Holder::Picture20, .imageSize = Holder::Picture4,
        .ramPoints = 1, .ramLives = 1, .shootable = true, .shotPoints = 1,
        .hitEntry = {kTopLeftCorner, kTopEdge},
        .missileDamage = 1, .missileParkY = 500, .ramBonus = {0, 0},
    },
    {   // kind 3
        .threshold = 400, .x = &S::Enemy3X, .y = &S::Enemy3Y,
        .missileX = &S::Enemy3ShotX, .missileY = &S::Enemy3ShotY,
        .leading = Axis::Y, .step = {0, 10}, .steerToward = nullptr,
        .leavesPast = 400, .entry = kTopEdge,
        .missileStep = {2, 20}, .relaunchPast = 500,
        .mask = Holder::Picture19, .maskSize = Holder::Picture3,
        .image = Holder::Picture20, .imageSize = Holder::Picture4,
        .ramPoints = 1, .ramLives = 1, .shootable = true, .shotPoints = 1,
        .hitEntry = {kTopEdge, kTopEdge},
        .missileDamage = 1, .missileParkY = 500, .ramBonus = {0, 0},
    },
    {   // kind 4
        .threshold = 100, .x = &S::Enemy4X, .y = &S::Enemy4Y,
        .missileX = &S::Enemy4ShotX, .missileY = &S::Enemy4ShotY,
        .leading = Axis::X, .step = {10, -3}, .steerToward = nullptr,
        .leavesPast = 580, .entry = kLeftEdge,
        .missileStep = {20, -3}, .relaunchPast = 680,
        .mask = Holder::Picture17, .maskSize = Holder::Picture5,
        .image = Holder::Picture18, .imageSize = Holder::Picture6,
        .ramPoints = 2, .ramLives = 1, .shootable = true, .shotPoints = 2,
        .hitEntry = {kLeftEdge, kLeftEdge},
        .missileDamage = 1, .missileParkY = 680, .ramBonus = {0, 0},
    },
    {   // kind 5: steers toward player 1's y
        .threshold = 300, .x = &S::Enemy5X, .y = &S::Enemy5Y,
        .missileX = &S::Enemy5ShotX, .missileY = &S::Enemy5ShotY,
        .leading = Axis::X, .step = {10, -2}, .steerToward = &S::Plane1Y,
        .leavesPast = 580, .entry = kLeftEdge,
        .missileStep = {20, -3}, .relaunchPast = 680,
        .mask = Holder::Picture17, .maskSize = Holder::Picture5,
        .image = Holder::Picture18, .imageSize = Holder::Picture6,
        .ramPoints = 2, .ramLives = 1, .shootable = true, .shotPoints = 2,
        .hitEntry = {kLeftEdge, kLeftEdge},
        .missileDamage = 1, .missileParkY = 680, .ramBonus = {0, 0},
    },
    {   // kind 6: cannot be shot; ramming it starts the rammer's triple shot
        .threshold = 500, .x = &S::Enemy6X, .y = &S::Enemy6Y,
        .missileX = &S::Enemy6ShotX, .missileY = &S::Enemy6ShotY,
        .leading = Axis::X, .step = {10, -1}, .steerToward = nullptr,
        .leavesPast = 580, .entry = kLeftEdge,
        .missileStep = {20, -4}, .relaunchPast = 680,
        .mask = Holder::Picture13, .maskSize = Holder::Picture5,
        .image = Holder::Picture14, .imageSize = Holder::Picture6,
        .ramPoints = 10, .ramLives = 1, .shootable = false, .shotPoints = 0,
        .hitEntry = {kLeftEdge, kLeftEdge},
        .missileDamage = 2, .missileParkY = 680, .ramBonus = {520, 250},
    },
};

}  // namespace

// The table is private to this file, and other code reaches it through this span, whose length
// follows the number of rows. With constinit the span must be set at compile time, so code that
// runs during static initialization can't find it empty.
constinit const std::span<const EnemyKind> kKinds = kTable;

}  // namespace kelda
