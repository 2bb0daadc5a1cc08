// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the game knows about a running game: one record, plus the five
// members of the main window. Integer fields are signed 16-bit; lives and
// fuel are doubles (they move in steps of 0.5 and 0.01).
#pragma once

#include <cstdint>

namespace kelda {

using int16 = std::int16_t;

struct GameState {
    int16 Plane1X = 0, Plane1Y = 0;
    int16 Plane2X = 0, Plane2Y = 0;
    double Fuel1 = 0, Fuel2 = 0;
    int16 FuelX = 0, FuelY = 0;
    int16 Enemy1X = 0, Enemy1Y = 0;
    int16 Enemy2X = 0, Enemy2Y = 0;
    int16 Enemy3X = 0, Enemy3Y = 0;
    int16 Enemy4X = 0, Enemy4Y = 0;
    int16 Enemy5X = 0, Enemy5Y = 0;
    int16 Enemy6X = 0, Enemy6Y = 0;
    int16 Shot1X = 0, Shot1Y = 0, Shot1Dir = 0;
    int16 Shot2X = 0, Shot2Y = 0, Shot2Dir = 0;
    int16 Bonus1 = 0, Bonus2 = 0;
    int16 Enemy1ShotX = 0, Enemy1ShotY = 0;
    int16 Enemy2ShotX = 0, Enemy2ShotY = 0;
    int16 Enemy3ShotX = 0, Enemy3ShotY = 0;
    int16 Enemy4ShotX = 0, Enemy4ShotY = 0;
    int16 Enemy5ShotX = 0, Enemy5ShotY = 0;
    int16 Enemy6ShotX = 0, Enemy6ShotY = 0;
    int16 BoomX = 0, BoomY = 0;
    int16 BgOffset = 0;
    int16 Score1 = 0, Score2 = 0;
    double Life1 = 0, Life2 = 0;
    int16 Ticks = 0;
    int16 LifeBonus = 0;
    int16 Playing = 0;
    int16 Shot1Fly = 0, Shot2Fly = 0;
    int16 HoldCtrl = 0, HoldLeft = 0, HoldUp = 0, HoldRight = 0, HoldDown = 0;
    int16 HoldSpace = 0, HoldA = 0, HoldW = 0, HoldD = 0, HoldS = 0;
};

// Public members of the main window Form1.
struct Form1Members {
    int16 AirFace = 0;   // player 1's facing: 1 left, 2 up, 3 right, 4 down
    int16 AirFace2 = 0;  // player 2's facing
    int16 fuelcnt = 0;   // ticks counted toward the next fuel drop
    int16 fuelfly = 0;   // -1 while a fuel drop falls
    int16 flag = 0;      // 1 once this game's "Next Level!" change happened
};

// Facing codes shared by AirFace, AirFace2, Shot1Dir and Shot2Dir.
enum Facing : int16 { FaceLeft = 1, FaceUp = 2, FaceRight = 3, FaceDown = 4 };

// Scores and the game clock stop at the largest 16-bit value; the game goes on.
inline void AddPoints(int16& counter, int points) {
    int sum = counter + points;
    counter = static_cast<int16>(sum > INT16_MAX ? INT16_MAX : sum);
}

}  // namespace kelda
