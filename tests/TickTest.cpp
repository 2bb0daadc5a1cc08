// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game tick: draw, level change, clock, scroll, game over, fuel, status lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;

// Starts a running game and sends it through single timer ticks, each returning the trace lines
// that tick recorded. Tests set the shared state first, call Tick, then check the state, the order
// of the lines or the printed status texts by position. The tick draws a random number for the
// extra life, so values are queued beforehand to keep the outcome fixed. Game over also needs
// queued dialog answers, and the game-over tests use their own fixture for that.
struct TickFixture : GameFixture {
    TickFixture() {
        StartRunning();
        // Serves the first tick; several tests queue another value before ticking again.
        platform.QueueRandom(0.9);  // not an extra life on a fresh game
    }
    std::vector<std::string> Tick() {
        Timer1_Timer(g);
        return TakeLines();
    }
    // Cuts off "print " (six characters). A print without text becomes an empty string instead of
    // being skipped, so the positions of later lines stay the same.
    static std::vector<std::string> Prints(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : Matching(lines, "print")) out.push_back(l.size() > 6 ? l.substr(6) : "");
        return out;
    }
};

TEST(Tick, FirstTickOfAGame) {
    TickFixture f;
    auto lines = f.Tick();
    EXPECT_EQ(lines[0], "picture Form3.Picture1 APP\\KELDABG3.gif");
    // The offset is moved before the drawing: from 450 at the start to 449 in this blit.
    EXPECT_EQ(lines[1], "blit Form3.Picture1 0 0 634 460 0 449 SRCCOPY");
    EXPECT_EQ(f.s.Ticks, 1);
    EXPECT_EQ(f.s.BgOffset, 449);
    // Other tests index into this layout. Player 1 has positions 0 to 3 (name, score, life, fuel),
    // eleven blank lines follow, and player 2 has 15 to 18. The tank already shows this tick's
    // burn: 7 - 0.01 is 6.99.
    EXPECT_THAT(TickFixture::Prints(lines),
                ElementsAre("PLAYER 1:", "SCORE - 0", "LIFE - 5", "FUEL - 6.99", "", "", "", "", "", "", "", "",
                            "", "", "", "PLAYER 2:", "SCORE - 0", "LIFE - 5", "FUEL - 6.99"));
    EXPECT_EQ(Matching(lines, "cursor"), std::vector<std::string>{"cursor 0 0"});
    // Player 1's plane lies between its score and life lines, player 2's after everything.
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    // Both players print this score, but the search finds the first one, which is player 1's.
    EXPECT_LT(at("print SCORE - 0"), at("blit Picture1 300 400 55 55 0 0 SRCAND"));
    EXPECT_LT(at("blit Picture2 300 400 55 55 0 0 SRCPAINT"), at("print LIFE - 5"));
    EXPECT_EQ(lines.back(), "blit Picture4 300 5 55 55 0 0 SRCPAINT");
}

TEST(Tick, BackgroundScrollsACycleOf451) {
    TickFixture f;
    f.s.Ticks = 5;
    // The offset counts down: 1 becomes 0, and the next tick wraps 0 to 450. Offsets 0 to 450 make
    // up the cycle of 451.
    f.s.BgOffset = 1;
    f.Tick();
    EXPECT_EQ(f.s.BgOffset, 0);
    f.platform.QueueRandom(0.9);
    auto lines = f.Tick();
    EXPECT_EQ(f.s.BgOffset, 450);
    EXPECT_EQ(lines[0], "blit Form3.Picture1 0 0 634 460 0 450 SRCCOPY");
}

// A random draw with both scores, and whether that tick should give the extra life.
struct DrawCase {
    double r;
    int score1, score2;
    bool extraLife;
};

class ExtraLifeDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ExtraLifeDraw, AddsHalfALifeToBothWhenTheProductRoundsDownToFive) {
    const DrawCase& c = GetParam();
    GameFixture f;
    f.StartRunning();
    f.s.Score1 = static_cast<int16>(c.score1);
    f.s.Score2 = static_cast<int16>(c.score2);
    f.s.Ticks = 3;  // not the first tick
    // Marks the level change as done; scores such as 599 would otherwise bring up its message in
    // this tick.
    f.g.form1.flag = 1;
    f.platform.QueueRandom(c.r);
    Timer1_Timer(f.g);
    double expected = c.extraLife ? 5.5 : 5.0;
    EXPECT_EQ(f.s.Life1, expected);
    EXPECT_EQ(f.s.Life2, expected);
}

// The cases fit the product r × 3000 / (Score1 + Score2 + 1), which must round down to exactly 5.
// At score 0, 0.0016 gives 4.8 and 0.002 gives 6, both misses, while 0.0019999 gives 5.9997 and
// hits. With 599 points the factor is 5, so a draw below 1 cannot reach 5; with 598 it is about
// 5.008, and 0.9999 just does.
INSTANTIATE_TEST_SUITE_P(Table, ExtraLifeDraw,
                         ::testing::Values(DrawCase{5.0 / 3000, 0, 0, true}, DrawCase{0.0016, 0, 0, false},
                                           DrawCase{0.0019999, 0, 0, true}, DrawCase{0.002, 0, 0, false},
                                           DrawCase{0.9999, 599, 0, false}, DrawCase{0.9999, 300, 299, false},
                                           DrawCase{0.9999, 500, 98, true},  // s = 599: 5.0 × … still < 6
                                           DrawCase{0.0, 0, 0, false}));

TEST(Tick, LevelChangeOnceWhenPlayer1PassesThirty) {
    TickFixture f;
    f.Tick();
    // The limit itself is not enough; 31 is the first score that changes the level.
    f.s.Score1 = 30;
    f.platform.QueueRandom(0.9);
    EXPECT_TRUE(Matching(f.Tick(), "message").empty());
    f.s.Score1 = 31;
    f.platform.QueueRandom(0.9);
    auto lines = f.Tick();
    EXPECT_EQ(lines[0], "message ok ok [Kelda] Next Level!");
    EXPECT_EQ(lines[1], "picture Form3.Picture1 APP\\KELDABG1.gif");
    // The flag is what keeps the message from returning on later ticks, though the score stays
    // above 30.
    EXPECT_EQ(f.g.form1.flag, 1);
    f.platform.QueueRandom(0.9);
    EXPECT_TRUE(Matching(f.Tick(), "message").empty());
}

TEST(Tick, Player2sScoreDoesNotChangeTheLevel) {
    TickFixture f;
    f.s.Score2 = 99;
    EXPECT_TRUE(Matching(f.Tick(), "message").empty());
}

TEST(Tick, TheFuelLineKeepsTheFirstFiveCharactersOfTheNumber) {
    {
        TickFixture f;
        f.s.Playing = 0;  // no enemies: only the burn changes the tanks
        std::vector<std::string> prints;
        for (int tick = 0; tick < 50; ++tick) prints = TickFixture::Prints(f.Tick());
        EXPECT_EQ(prints[3], "FUEL - 6.500");  // 7 - 50 × 0.01 is 6.50000000000001 here
        EXPECT_EQ(prints[18], "FUEL - 6.500");
    }
    // The number is cut, not rounded: 12.345 becomes 12.34 and 0.00123 becomes 0.001. A shorter
    // number such as 1.5 is printed as it is, without padding.
    struct Case {
        double before;  // the tick burns 0.01 of it
        const char* line;
    } cases[] = {{12.355, "FUEL - 12.34"}, {0.01123, "FUEL - 0.001"}, {1.51, "FUEL - 1.5"}};
    for (const Case& c : cases) {
        TickFixture f;
        f.s.Fuel1 = c.before;
        EXPECT_EQ(TickFixture::Prints(f.Tick())[3], c.line) << c.before;
    }
}

TEST(Tick, ATankBelowZeroAfterTheBurnPutsThePlayerOutInThatTick) {
    TickFixture f;
    // The burn leaves -0.005. The check runs after it within the same tick, so the life line
    // already says CRASH, the life is -1 and the plane is parked at (-100, -100).
    f.s.Fuel1 = 0.005;
    auto prints = TickFixture::Prints(f.Tick());
    EXPECT_EQ(prints[2], "Player 1 CRASH");
    EXPECT_EQ(prints[3], "FUEL - X");
    EXPECT_EQ(f.s.Life1, -1.0);
    EXPECT_EQ(f.s.Plane1X, -100);
    EXPECT_EQ(f.s.Plane1Y, -100);
}

// The tank must be below zero to put a player out, so a full tick is still played with nothing
// left.
TEST(Tick, ATankAtExactlyZeroIsNotEmpty) {
    TickFixture f;
    f.s.Fuel2 = 0.01;  // 0.01 - 0.01 == 0
    auto prints = TickFixture::Prints(f.Tick());
    EXPECT_EQ(f.s.Fuel2, 0.0);
    EXPECT_EQ(prints[17], "LIFE - 5");
    EXPECT_EQ(prints[18], "FUEL - 0");
}

TEST(Tick, HalfALifeIsInPlayAndZeroIsOut) {
    TickFixture f;
    f.s.Life1 = 0.5;
    f.s.Life2 = 0;
    auto lines = f.Tick();
    auto prints = TickFixture::Prints(lines);
    EXPECT_EQ(prints[2], "LIFE - 0.5");
    EXPECT_EQ(prints[17], "Player 2 CRASH");
    EXPECT_EQ(f.s.Plane2X, -100);
    // A life of exactly 0 counts as out and is then stored as -1, the mark of a crashed player.
    EXPECT_EQ(f.s.Life2, -1.0);
    EXPECT_EQ(Matching(lines, "blit Picture3").size(), 0u);  // no plane 2
}

// The count goes from 1 to 0 before plane 2 is handled, so no second shot appears 25 to the right
// of the first. The status line still says Bonus in this last tick.
TEST(Tick, TheBonusCountsDownBeforeThePlaneStepSeesIt) {
    TickFixture f;
    f.s.Bonus2 = 1;
    f.s.Shot2Fly = 1; f.s.Shot2Dir = FaceDown; f.s.Shot2X = 100; f.s.Shot2Y = 100;
    auto lines = f.Tick();
    EXPECT_EQ(TickFixture::Prints(lines)[15], "PLAYER 2:Bonus");
    EXPECT_EQ(f.s.Bonus2, 0);
    EXPECT_EQ(Matching(lines, "blit Picture7 105 150").size(), 1u);  // a single shot
    EXPECT_EQ(Matching(lines, "blit Picture7 130 150").size(), 0u);
}

TEST(Tick, ACrashedPlayersBonusStillCountsDown) {
    TickFixture f;
    f.s.Life1 = -1;
    f.s.Bonus1 = 3;
    auto prints = TickFixture::Prints(f.Tick());
    EXPECT_EQ(prints[0], "PLAYER 1:Bonus");
    EXPECT_EQ(f.s.Bonus1, 2);
}

TEST(Tick, AnEmptyTankStaysOutEvenAfterF11) {
    TickFixture f;
    // The life of 30 is what F11 gives; the tank below zero overrides it, and the tick sets the
    // life back to -1.
    f.s.Fuel1 = -0.5;
    f.s.Life1 = 30;
    f.Tick();
    EXPECT_EQ(f.s.Life1, -1.0);
}

TEST(Tick, F11BringsACrashedPlayerBackFromTheParkingPlace) {
    TickFixture f;
    f.s.Life1 = -1; f.s.Plane1X = -100; f.s.Plane1Y = -100;
    // Key 122 is F11 and 39 the right arrow. The key sets the life to 30, and one step of 25 takes
    // the plane from -100 to -75.
    Form_KeyDown(f.g, 122, 0);
    Form_KeyDown(f.g, 39, 0);
    auto lines = f.Tick();
    EXPECT_EQ(f.s.Plane1X, -75);
    EXPECT_EQ(TickFixture::Prints(lines)[2], "LIFE - 30");
}

// The clock holds at its limit instead of wrapping to a negative number or back to 0, the value at
// which a tick loads the first background.
TEST(Tick, TheClockStopsAtTheLargest16BitValue) {
    TickFixture f;
    f.s.Ticks = 32767;
    f.Tick();
    EXPECT_EQ(f.s.Ticks, 32767);
}

// Both players are already out, so the very next tick ends the game. The clock and the flag get
// values other than 0 so that the tests can see a new game reset them.
class GameOver : public ::testing::Test {
protected:
    GameFixture f;
    void SetUp() override {
        f.StartRunning();
        f.s.Ticks = 40;
        f.s.Life1 = -1;
        f.s.Life2 = -1;
        f.g.form1.flag = 1;
        f.platform.QueueRandom(0.9);
    }
};

TEST_F(GameOver, YesStartsANewGameWithinTheTick) {
    // Answers are used in the order the dialogs appear: game over, high-score table, then the
    // question whether to play again.
    f.platform.QueueAnswer({"ok", "", 0, 0});
    f.platform.QueueAnswer({"ok", "", 0, 0});  // the high-score table
    f.platform.QueueAnswer({"yes", "", 0, 0});
    Timer1_Timer(f.g);
    auto lines = f.TakeLines();
    auto messages = Matching(lines, "message");
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages.front(), "message ok ok [] GAME OVER");
    EXPECT_EQ(messages.back(), "message yesno yes [] PLAY KELDA GAME");
    EXPECT_EQ(f.g.form1.flag, 0);
    // The tick that restarts the game does not advance the new clock, so the following one counts
    // as the first and loads the background. The burn does take place in this tick, as the next
    // check shows.
    EXPECT_EQ(f.s.Ticks, 0);
    EXPECT_EQ(f.s.Fuel1, 7.0 - 0.01);
    auto prints = TickFixture::Prints(lines);
    EXPECT_EQ(prints[2], "LIFE - 5");
    // The next tick loads the first background again.
    f.platform.QueueRandom(0.9);
    Timer1_Timer(f.g);
    EXPECT_EQ(f.TakeLines()[0], "picture Form3.Picture1 APP\\KELDABG3.gif");
}

TEST_F(GameOver, NoEndsTheProgramAndTheTickDrawsNothingMore) {
    f.platform.QueueAnswer({"ok", "", 0, 0});
    f.platform.QueueAnswer({"ok", "", 0, 0});
    f.platform.QueueAnswer({"no", "", 0, 0});
    // The exception leaves the tick at once, which is why no status lines are printed after the
    // shutdown steps.
    EXPECT_THROW(Timer1_Timer(f.g), ProgramEnded);
    auto lines = f.TakeLines();
    // Must hold before the last four lines are taken, since going back further than the start of
    // the vector is undefined.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(lines.end() - 4, lines.end()),
                ElementsAre("close", "mci close APP\\FINAL.MID", "unhook", "yield 10001"));
    EXPECT_TRUE(Matching(lines, "print").empty());
}

}  // namespace
}  // namespace kelda::testing
