// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game tick: the only driver of play, once per timer event.
#include <cmath>

#include "form/Form1.h"
#include "core/NumberText.h"
#include "core/Playfield.h"
#include "enemies/Enemies.h"
#include "planes/Planes.h"
#include "storage/HighScores.h"

namespace kelda {

namespace {

constexpr double kExtraLifeNumerator = 3000;
constexpr int kExtraLifeTarget = 5;
constexpr double kExtraLifeStep = 0.5;
constexpr int kLevelScore = 30;
constexpr double kFuelBurn = 0.01;
constexpr double kEmptyTankLife = -100.0;
constexpr double kCrashLife = -1.0;
constexpr int kGapLines = 11;

std::string LifeText(Game& g, double life) {
    return "LIFE - " + NumberText(life, g.platform.DecimalSeparator());
}

std::string FuelText(Game& g, double fuel) {
    return "FUEL - " + NumberText(fuel, g.platform.DecimalSeparator()).substr(0, 5);
}

}  // namespace

void Timer1_Timer(Game& g) {
    GameState& s = g.gs;
    Platform& p = g.platform;

    // Extra-life draw: more likely as the players score, none from 599 points on.
    double r = p.NextRandom();
    int sum = s.Score1 + s.Score2 + 1;
    if (std::floor(r * (kExtraLifeNumerator / sum)) == kExtraLifeTarget) {
        s.Life1 += kExtraLifeStep;
        s.Life2 += kExtraLifeStep;
    }

    // First tick of a game.
    if (s.Playing == 1 && s.Ticks == 0)
        p.LoadPictureFile(PictureTarget::Form3Picture1, g.Asset("\\KELDABG3.gif"));

    // Level change, once per game, on player 1's score alone.
    if (s.Score1 > kLevelScore && g.form1.flag == 0) {
        p.ShowMessage("Next Level!", MessageButtons::OK, MessageIcon::None, "Kelda");
        g.form1.flag = 1;
        p.LoadPictureFile(PictureTarget::Form3Picture1, g.Asset("\\KELDABG1.gif"));
    }

    // Game clock; it stops at the largest 16-bit value and the game goes on.
    AddPoints(s.Ticks, 1);

    // Scroll, a cycle of 451 ticks.
    s.BgOffset -= 1;
    if (s.BgOffset < 0) s.BgOffset = kScrollRestart;

    // The background covers the whole playfield.
    p.BitBlt(0, 0, p.ScaleWidth(), p.ScaleHeight(), Holder::Form3Picture1, 0, s.BgOffset,
             RasterOp::SRCCOPY);

    // Enemies, the hits between the players and the fuel drop.
    if (s.Playing == 1) MoveEnemies(g);

    // The status text starts at the top left corner.
    p.SetTextCursor(0, 0);

    // Game over.
    if (s.Life1 <= 0 && s.Life2 <= 0) {
        p.ShowMessage("GAME OVER", MessageButtons::OK, MessageIcon::None, "");
        CheckHighScores(g);
        int answer = p.ShowMessage("PLAY KELDA GAME", MessageButtons::YesNo, MessageIcon::None, "");
        if (answer != vbYes) CloseMainWindow(g);  // does not return
        NewGame(g);
        g.form1.flag = 0;
    }

    // Both tanks burn; an empty tank puts its player out.
    s.Fuel1 -= kFuelBurn;
    s.Fuel2 -= kFuelBurn;
    if (s.Fuel1 < 0) s.Life1 = kEmptyTankLife;
    if (s.Fuel2 < 0) s.Life2 = kEmptyTankLife;

    // Player 1's block; the plane lies under its life and fuel lines.
    if (s.Bonus1 > 0) {
        p.PrintLine("PLAYER 1:Bonus");
        s.Bonus1 -= 1;
    } else {
        p.PrintLine("PLAYER 1:");
    }
    p.PrintLine("SCORE - " + NumberText(s.Score1));
    if (s.Life1 > 0) {
        PLANE1(g);
        p.PrintLine(LifeText(g, s.Life1));
        p.PrintLine(FuelText(g, s.Fuel1));
    } else {
        p.PrintLine("Player 1 CRASH");
        p.PrintLine("FUEL - X");
        s.Plane1X = kOffField;
        s.Life1 = kCrashLife;
        s.Plane1Y = kOffField;
    }

    // Empty lines between the two players' blocks.
    for (int i = 0; i < kGapLines; ++i) p.PrintLine("");

    // Player 2's block; the plane covers all text.
    if (s.Bonus2 > 0) {
        p.PrintLine("PLAYER 2:Bonus");
        s.Bonus2 -= 1;
    } else {
        p.PrintLine("PLAYER 2:");
    }
    p.PrintLine("SCORE - " + NumberText(s.Score2));
    if (s.Life2 > 0) {
        p.PrintLine(LifeText(g, s.Life2));
        p.PrintLine(FuelText(g, s.Fuel2));
        PLANE2(g);
    } else {
        p.PrintLine("Player 2 CRASH");
        p.PrintLine("FUEL - X");
        s.Life2 = kCrashLife;
        s.Plane2X = kOffField;
        s.Plane2Y = kOffField;
    }
}

}  // namespace kelda
