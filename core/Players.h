// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two players: their keys and the fields of the state that are theirs.
// Both fly by the same rules; every piece of game code that serves a player
// reads that player's row here.
#pragma once

#include "core/GameState.h"
#include "core/KeyCodes.h"

namespace kelda {

// A key of a player: the hold flag it sets while down, and for a direction
// the facing it gives the plane (0 for the fire key).
struct PlayerKey {
    int code;
    int16 GameState::*hold;
    int16 face;
};

struct Player {
    int index;  // 0 for player 1, 1 for player 2
    PlayerKey fire, left, up, right, down;
    int16 Form1Members::*face;
    int16 GameState::*planeX;
    int16 GameState::*planeY;
    int16 GameState::*shotX;
    int16 GameState::*shotY;
    int16 GameState::*shotDir;
    int16 GameState::*shotFly;
    int16 GameState::*score;
    double GameState::*life;
    double GameState::*fuel;
    int16 GameState::*bonus;
    bool earnsExtraLives;     // only player 1's points count toward LifeBonus
    bool shotEndsLowInField;  // only player 2's shot also ends low in the field
};

inline constexpr Player kPlayers[2] = {
    {0,
     {vbKeyControl, &GameState::HoldCtrl, 0},
     {vbKeyLeft, &GameState::HoldLeft, FaceLeft},
     {vbKeyUp, &GameState::HoldUp, FaceUp},
     {vbKeyRight, &GameState::HoldRight, FaceRight},
     {vbKeyDown, &GameState::HoldDown, FaceDown},
     &Form1Members::AirFace,
     &GameState::Plane1X, &GameState::Plane1Y,
     &GameState::Shot1X, &GameState::Shot1Y, &GameState::Shot1Dir, &GameState::Shot1Fly,
     &GameState::Score1, &GameState::Life1, &GameState::Fuel1, &GameState::Bonus1,
     true, false},
    {1,
     {vbKeySpace, &GameState::HoldSpace, 0},
     {vbKeyA, &GameState::HoldA, FaceLeft},
     {vbKeyW, &GameState::HoldW, FaceUp},
     {vbKeyD, &GameState::HoldD, FaceRight},
     {vbKeyS, &GameState::HoldS, FaceDown},
     &Form1Members::AirFace2,
     &GameState::Plane2X, &GameState::Plane2Y,
     &GameState::Shot2X, &GameState::Shot2Y, &GameState::Shot2Dir, &GameState::Shot2Fly,
     &GameState::Score2, &GameState::Life2, &GameState::Fuel2, &GameState::Bonus2,
     false, true},
};
inline constexpr const Player& kPlayer1 = kPlayers[0];
inline constexpr const Player& kPlayer2 = kPlayers[1];

// Points for a player's hit: the score, and for player 1 LifeBonus as well.
inline void AwardPoints(GameState& s, const Player& p, int points) {
    AddPoints(s.*p.score, points);
    if (p.earnsExtraLives) AddPoints(s.LifeBonus, points);
}

}  // namespace kelda
