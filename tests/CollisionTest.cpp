// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The box tests, explosions with player 1's extra life, and the hits between
// the two players.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "enemies/Enemies.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;

// Checks the hit boxes, the rounding of random places, and what a tick of CheckPlayers does to
// scores, lives and shots. The first two run as tables of cases, each row naming its input and
// expected result. The player tests start from PlayersFixture, where nothing touches, move only
// the pieces they need, call CheckPlayers or Explode, and then read the state and the recorded
// output lines. Explosions takes the recorded lines, so each call reports what was drawn and
// played since the last one.
struct BoxCase {
    const char* what;
    bool shotTest;
    int px, py;  // the point or shot; the target is at (100, 200)
    bool hit;
};

class BoxTests : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxTests, BoundsAreStrict) {
    const BoxCase& c = GetParam();
    // Argument order matters for the shot test: the shot comes first and the target second, since
    // its reach is 100 upwards but only 30 downwards.
    bool hit = c.shotTest ? ShotHit(c.px, c.py, 100, 200) : BodyHit(c.px, c.py, 100, 200);
    EXPECT_EQ(hit, c.hit) << c.what;
}

// Each limit is tested from both sides: 129 - 100 = 29 hits, 130 - 100 = 30 misses. The pair at 40
// above separates the two tests, as only the shot test reaches that far.
INSTANTIATE_TEST_SUITE_P(Cases, BoxTests, ::testing::Values(
    BoxCase{"body 29 right", false, 129, 200, true},
    BoxCase{"body 30 right", false, 130, 200, false},
    BoxCase{"body 29 left", false, 71, 200, true},
    BoxCase{"body 30 left", false, 70, 200, false},
    BoxCase{"body 29 above", false, 100, 171, true},
    BoxCase{"body 30 above", false, 100, 170, false},
    BoxCase{"body 29 below", false, 100, 229, true},
    BoxCase{"body 30 below", false, 100, 230, false},
    BoxCase{"body 40 above", false, 100, 160, false},
    BoxCase{"shot 99 above", true, 100, 101, true},
    BoxCase{"shot 100 above", true, 100, 100, false},
    BoxCase{"shot 40 above", true, 100, 160, true},
    BoxCase{"shot 29 below", true, 100, 229, true},
    BoxCase{"shot 30 below", true, 100, 230, false},
    BoxCase{"shot 29 right", true, 129, 150, true},
    BoxCase{"shot 30 right", true, 130, 150, false},
    BoxCase{"shot 30 left", true, 70, 150, false}));

// The expected place is random × factor × times, multiplied in that order and then rounded.
struct RandomCase {
    double random;
    int factor, times;
    int place;
};

class RandomPlaces : public ::testing::TestWithParam<RandomCase> {};

// Halves go to the even neighbour, and 0 … 60 is formed as r × 12 × 5, which
// rounds differently from r × 60 for some draws.
TEST_P(RandomPlaces, RoundToNearestWithTiesToEven) {
    const RandomCase& c = GetParam();
    GameFixture f;
    f.platform.QueueRandom(c.random);
    EXPECT_EQ(RandomPlace(f.g, c.factor, c.times), c.place) << c.random;
}

// The rows without a tie round normally: 0.999 × 580 = 579.42 gives 579, and 0.999 × 12 × 5 =
// 59.94 gives 60.
INSTANTIATE_TEST_SUITE_P(Cases, RandomPlaces, ::testing::Values(
    RandomCase{0.00125, 400, 1, 0},     // 0.5
    RandomCase{0.00375, 400, 1, 2},     // 1.5
    RandomCase{0.00625, 400, 1, 2},     // 2.5
    RandomCase{0.999, 580, 1, 579},
    RandomCase{0.9999, 400, 1, 400},    // the top of the range is reachable
    RandomCase{0.999, 12, 5, 60},
    RandomCase{0.024999999999999998, 12, 5, 2},  // exactly 1.5 this way, just below it as r × 60
    RandomCase{0.09166666666666666, 12, 5, 5})); // just below 5.5 this way, exactly 5.5 as r × 60

// Uses a tie, 0.00625 × 400 = 2.5, so the form without times must also round to the even 2.
TEST(RandomPlace, OneRangeIsTheSameAsRangeTimesOne) {
    GameFixture f;
    f.platform.QueueRandom(0.00625);
    EXPECT_EQ(RandomPlace(f.g, 400), 2);
}

// The planes are 200 apart across and 300 down, and both shots lie far outside the field, so a
// test sees only the hits it sets up itself.
struct PlayersFixture : GameFixture {
    PlayersFixture() {
        s.Plane1X = 300; s.Plane1Y = 400;
        s.Plane2X = 100; s.Plane2Y = 100;
        s.Shot1X = s.Shot2X = -500;
        s.Shot1Y = s.Shot2Y = -500;
        s.Life1 = s.Life2 = 5;
    }
    // Keeps the order of the lines, so a test can check that each explosion draws its mask, then
    // its picture, then sounds. The blank after each picture name keeps longer names from
    // matching.
    std::vector<std::string> Explosions() {
        std::vector<std::string> out;
        for (const auto& l : TakeLines())
            if (l.rfind("blit Picture9 ", 0) == 0 || l.rfind("blit Picture10 ", 0) == 0 ||
                l.rfind("sound", 0) == 0)
                out.push_back(l);
        return out;
    }
};

TEST(CheckPlayers, PlanesThatStayTogetherCollideEveryTickWithTwoExplosions) {
    PlayersFixture f;
    // 20 right of plane 1 and 20 above it, inside the 30-pixel body box on both axes.
    f.s.Plane2X = 320; f.s.Plane2Y = 380;
    CheckPlayers(f.g);
    EXPECT_THAT(f.Explosions(),
                ElementsAre("blit Picture9 300 400 55 55 0 0 SRCAND", "blit Picture10 300 400 55 55 0 0 SRCPAINT",
                            "sound APP\\EXPLODE.WAV",
                            "blit Picture9 320 380 55 55 0 0 SRCAND", "blit Picture10 320 380 55 55 0 0 SRCPAINT",
                            "sound APP\\EXPLODE.WAV"));
    CheckPlayers(f.g);
    CheckPlayers(f.g);
    // Three ticks at 5 points each give 15, and one life lost per tick leaves 5 - 3 = 2. LifeBonus
    // grows along with Score1 but stays below 100, so no life is paid back.
    EXPECT_EQ(f.s.Score1, 15);
    EXPECT_EQ(f.s.Score2, 15);
    EXPECT_EQ(f.s.LifeBonus, 15);
    EXPECT_EQ(f.s.Life1, 2.0);
    EXPECT_EQ(f.s.Life2, 2.0);
    EXPECT_EQ(f.s.Plane2X, 320);  // nobody is pushed apart
}

TEST(CheckPlayers, Player1sShotReaches100AbovePlane2AndIsMovedOut) {
    PlayersFixture f;
    f.s.Shot1X = 110; f.s.Shot1Y = 60;  // 40 above plane 2
    // 40 above is outside the body box, so this hit also shows that the longer shot test is used.
    f.s.Shot1Fly = 0;                   // tested whether in flight or not
    CheckPlayers(f.g);
    EXPECT_EQ(f.s.Score1, 3);
    EXPECT_EQ(f.s.LifeBonus, 3);
    EXPECT_EQ(f.s.Life2, 4.0);
    EXPECT_EQ(f.s.Life1, 5.0);
    // Only the height changes. At -100 the shot is 200 above plane 2, beyond its reach of 100, so
    // it cannot hit there again on the next tick.
    EXPECT_EQ(f.s.Shot1Y, -100);
    EXPECT_EQ(f.s.Shot1X, 110);
    EXPECT_EQ(f.s.Shot1Fly, 0);
    EXPECT_THAT(f.Explosions(), ElementsAre("blit Picture9 100 100 55 55 0 0 SRCAND",
                                            "blit Picture10 100 100 55 55 0 0 SRCPAINT",
                                            "sound APP\\EXPLODE.WAV"));
}

TEST(CheckPlayers, Player2sShotUsesTheBodyTestAndEarnsNoExtraLifePoints) {
    PlayersFixture f;
    f.s.Shot2X = 300; f.s.Shot2Y = 360;  // 40 above plane 1: out of the ±30 window
    f.s.Shot2Fly = 1;
    CheckPlayers(f.g);
    EXPECT_EQ(f.s.Life1, 5.0);
    EXPECT_EQ(f.s.Shot2Y, 360);

    // 371 - 400 = -29, just inside the body box that the shot at 360 missed.
    f.s.Shot2Y = 371;
    CheckPlayers(f.g);
    EXPECT_EQ(f.s.Score2, 3);
    EXPECT_EQ(f.s.LifeBonus, 0);
    EXPECT_EQ(f.s.Life1, 4.0);
    // This shot is moved out at the bottom, 100 below plane 1, and its flight flag is left as it
    // was.
    EXPECT_EQ(f.s.Shot2Y, 500);
    EXPECT_EQ(f.s.Shot2Fly, 1);
    // The explosion is placed on the plane that was hit, not on the shot.
    EXPECT_EQ(f.s.BoomX, 300);
    EXPECT_EQ(f.s.BoomY, 400);
}

TEST(CheckPlayers, AllThreeTestsRunInOneCall) {
    // Player 1's shot hits plane 2, which overlaps plane 1; player 2's shot
    // sits on plane 1 as well: collision, then both shots, five explosions.
    PlayersFixture f;
    f.s.Plane2X = 300; f.s.Plane2Y = 410;
    f.s.Shot1X = 300; f.s.Shot1Y = 400;
    f.s.Shot2X = 300; f.s.Shot2Y = 400;
    CheckPlayers(f.g);
    // 5 for the collision and 3 for the shot make 8; each player loses one life to each, 5 - 2 =
    // 3.
    EXPECT_EQ(f.s.Score1, 8);
    EXPECT_EQ(f.s.Score2, 8);
    EXPECT_EQ(f.s.Life1, 3.0);
    EXPECT_EQ(f.s.Life2, 3.0);
    // The collision sounds twice and each shot once, which makes four.
    EXPECT_EQ(Matching(f.TakeLines(), "sound").size(), 4u);
}

TEST(Explode, LifeBonusOf100PaysOneLifeAndKeepsTheLastDigitOfScore1) {
    PlayersFixture f;
    f.s.LifeBonus = 98;
    f.s.Score1 = 125;
    // Puts the shot right on plane 2, so only the 3 points of a shot hit are added.
    f.s.Shot1X = 100; f.s.Shot1Y = 100;
    CheckPlayers(f.g);  // +3 before the explosion: 101 and 128
    EXPECT_EQ(f.s.Life1, 6.0);
    // LifeBonus restarts at the last digit of Score1, 128 giving 8, and not at the 1 left over
    // from 101 - 100. Score1 itself is not reduced.
    EXPECT_EQ(f.s.LifeBonus, 8);
    EXPECT_EQ(f.s.Score1, 128);
}

TEST(Explode, ACollisionsTwoExplosionsPayAtMostOneLife) {
    PlayersFixture f;
    f.s.LifeBonus = 96;
    f.s.Score1 = 1000;
    f.s.Plane2X = 300; f.s.Plane2Y = 400;
    // The first explosion pays the life and sets LifeBonus to 5, the last digit of 1005, so the
    // second one finds it below 100.
    CheckPlayers(f.g);  // LifeBonus 101, Score1 1005
    EXPECT_EQ(f.s.Life1, 5.0);  // −1 for the collision, +1 once
    EXPECT_EQ(f.s.LifeBonus, 5);
}

TEST(Explode, BelowHundredOnlyDrawsAndSounds) {
    PlayersFixture f;
    // The highest value that pays nothing. The place lies partly outside the playfield, and the
    // blits must still carry it unchanged.
    f.s.LifeBonus = 99;
    f.s.BoomX = -20; f.s.BoomY = 470;
    Explode(f.g);
    EXPECT_EQ(f.s.Life1, 5.0);
    EXPECT_EQ(f.s.LifeBonus, 99);
    EXPECT_THAT(f.Explosions(), ElementsAre("blit Picture9 -20 470 55 55 0 0 SRCAND",
                                            "blit Picture10 -20 470 55 55 0 0 SRCPAINT",
                                            "sound APP\\EXPLODE.WAV"));
}

TEST(CheckPlayers, ScoresStopAtTheLargest16BitValue) {
    PlayersFixture f;
    // A collision adds 5: 32765 + 5 would be 32770, past the 16-bit limit, so the score must stop
    // at 32767 and not wrap to a negative number. Player 2 starts at the limit and must stay
    // there.
    f.s.Score1 = 32765;
    f.s.Score2 = 32767;
    f.s.Plane2X = 300; f.s.Plane2Y = 400;
    CheckPlayers(f.g);
    EXPECT_EQ(f.s.Score1, 32767);
    EXPECT_EQ(f.s.Score2, 32767);
}

}  // namespace
}  // namespace kelda::testing
