// What a hit reads and changes of one player, so that one piece of code
// serves both.
#pragma once

#include "core/GameState.h"

namespace kelda {

struct PlayerHitFields {
    int16 GameState::*planeX;
    int16 GameState::*planeY;
    int16 GameState::*shotX;
    int16 GameState::*shotY;
    int16 GameState::*score;
    double GameState::*life;
    double GameState::*fuel;
    int16 GameState::*bonus;
    bool earnsExtraLives;  // only player 1's points count toward LifeBonus
    int index;             // 0 for player 1, 1 for player 2
};

inline constexpr PlayerHitFields kPlayer1Fields = {
    &GameState::Plane1X, &GameState::Plane1Y, &GameState::Shot1X, &GameState::Shot1Y,
    &GameState::Score1,  &GameState::Life1,   &GameState::Fuel1,  &GameState::Bonus1,
    true, 0,
};

inline constexpr PlayerHitFields kPlayer2Fields = {
    &GameState::Plane2X, &GameState::Plane2Y, &GameState::Shot2X, &GameState::Shot2Y,
    &GameState::Score2,  &GameState::Life2,   &GameState::Fuel2,  &GameState::Bonus2,
    false, 1,
};

// Points for a player's hit: the score, and for player 1 LifeBonus as well.
inline void AwardPoints(GameState& s, const PlayerHitFields& p, int points) {
    AddPoints(s.*p.score, points);
    if (p.earnsExtraLives) AddPoints(s.LifeBonus, points);
}

}  // namespace kelda
