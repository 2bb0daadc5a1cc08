// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Many games in a row with random keys and random numbers: the rules keep
// every value in its range, whatever the players do.
#include <gtest/gtest.h>

#include <random>

#include "GameFixture.h"

namespace kelda::testing {
namespace {

// Players who always want another game; every other box takes its default.
struct PlayAgainPlatform : ScriptedPlatform {
    using ScriptedPlatform::ScriptedPlatform;
    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                    const std::string& title) override {
        if (ButtonSet(buttons) == MessageButtons::YesNo) QueueAnswer({"yes", "", 0, 0});
        return ScriptedPlatform::ShowMessage(text, buttons, icon, title);
    }
};

struct LongPlayFixture {
    std::ostringstream trace;
    PlayAgainPlatform platform{trace};
    Game g{platform};
    GameState& s = g.gs;
    void Forget() {
        trace.str("");
        trace.clear();
    }
};

// The sanitizer build plays far longer, as a soak.
#ifndef KELDA_LONG_PLAY_TICKS
#define KELDA_LONG_PLAY_TICKS 10000
#endif

TEST(LongPlay, ManyTicksKeepEveryValueInItsRange) {
    LongPlayFixture f;
    std::mt19937 rng(20261220);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int keys[] = {17, 37, 38, 39, 40, 32, 65, 87, 68, 83};

    Form_Load(f.g);
    mnupause_Click(f.g);
    int games = 1;
    int16 lastScore1 = 0, lastScore2 = 0;
    for (int tick = 0; tick < KELDA_LONG_PLAY_TICKS; ++tick) {
        // Players press and release keys at random between ticks.
        for (int code : keys) {
            double r = unit(rng);
            if (r < 0.08) Form_KeyDown(f.g, code, 0);
            else if (r < 0.16) Form_KeyUp(f.g, code, 0);
        }
        for (int i = 0; i < 4; ++i) f.platform.QueueRandom(unit(rng));
        Timer1_Timer(f.g);
        f.Forget();
        const GameState& s = f.s;
        if (s.Ticks == 0) {  // game over, and the next game began within the tick
            ++games;
            lastScore1 = lastScore2 = 0;
        }
        SCOPED_TRACE("tick " + std::to_string(tick) + " of game " + std::to_string(games));
        ASSERT_TRUE(s.BgOffset >= 0 && s.BgOffset <= 450);
        ASSERT_GE(s.Score1, lastScore1);  // scores never fall within a game
        ASSERT_GE(s.Score2, lastScore2);
        lastScore1 = s.Score1;
        lastScore2 = s.Score2;
        if (s.Life1 > 0) ASSERT_TRUE(s.Plane1X >= 0 && s.Plane1X <= 575 && s.Plane1Y >= 0 && s.Plane1Y <= 400);
        else ASSERT_TRUE(s.Life1 == -1.0 && s.Plane1X == -100 && s.Plane1Y == -100);
        if (s.Life2 > 0) ASSERT_TRUE(s.Plane2X >= 0 && s.Plane2X <= 575 && s.Plane2Y >= 0 && s.Plane2Y <= 400);
        else ASSERT_TRUE(s.Life2 == -1.0 && s.Plane2X == -100 && s.Plane2Y == -100);
        ASSERT_TRUE(s.Shot1Fly == 0 || s.Shot1Fly == 1);
        ASSERT_TRUE(s.Shot2Fly == 0 || s.Shot2Fly == 1);
        ASSERT_TRUE(s.LifeBonus >= 0 && s.LifeBonus < 100 + 10);  // below 10 after each extra life
        ASSERT_TRUE(s.Bonus1 >= 0 && s.Bonus1 <= 520);
        ASSERT_TRUE(s.Bonus2 >= 0 && s.Bonus2 <= 250);
        ASSERT_TRUE(f.g.form1.fuelcnt >= 1 && f.g.form1.fuelcnt <= 160);
        ASSERT_TRUE(f.g.form1.fuelfly == 0 || f.g.form1.fuelfly == -1);
        ASSERT_TRUE(f.g.form1.flag == 0 || f.g.form1.flag == 1);
    }
    // Both players crash within a few hundred ticks, so there were many games.
    EXPECT_GT(games, 5);
}

}  // namespace
}  // namespace kelda::testing
