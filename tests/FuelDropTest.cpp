// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fuel drop: its cycle of 160 calls, the fall, the touch and the shot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "form/Form1.h"
#include "enemies/Enemies.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;

// A game as the program starts it: the cycle's counters and the drop at 0,
// planes and shots out of the drop's way, no enemy active.
struct FuelFixture : GameFixture {
    FuelFixture() {
        ResetEnemies(g);
        s.Plane1X = 300; s.Plane1Y = 400;
        s.Plane2X = 500; s.Plane2Y = 300;
        s.Shot1X = s.Shot2X = -500;
        s.Shot1Y = s.Shot2Y = -500;
        s.Life1 = s.Life2 = 5;
        s.Fuel1 = s.Fuel2 = 5;
    }
    // The drop in flight at (x, y), as MoveFuel will leave it.
    void Falling(int x, int y) {
        g.form1.fuelfly = -1;
        s.FuelX = static_cast<int16>(x - 3);
        s.FuelY = static_cast<int16>(y - 10);
    }
};

TEST(FuelDrop, TheFirstDropIsDrawnAt3And10OnThe161stCall) {
    FuelFixture f;
    for (int call = 1; call <= 160; ++call) MoveEnemies(f.g);
    EXPECT_TRUE(Matching(f.TakeLines(), "blit").empty());
    EXPECT_EQ(f.g.form1.fuelcnt, 160);
    EXPECT_EQ(f.g.form1.fuelfly, 0);

    MoveEnemies(f.g);
    EXPECT_THAT(Matching(f.TakeLines(), "blit"),
                ElementsAre("blit Picture15 3 10 49 52 0 0 SRCAND", "blit Picture16 3 10 49 52 0 0 SRCPAINT"));
    EXPECT_EQ(f.g.form1.fuelfly, -1);
    EXPECT_EQ(f.g.form1.fuelcnt, 1);
}

struct FallCase {
    int fromY;
    int ticksInFlight;  // calls of MoveFuel until the flight ends
};

class FuelFall : public ::testing::TestWithParam<FallCase> {};

TEST_P(FuelFall, PastY400TheFlightEndsAndTheDropIsDrawnOnceOnTheTopEdge) {
    FuelFixture f;
    f.g.form1.fuelfly = -1;
    f.s.FuelY = static_cast<int16>(GetParam().fromY);
    int calls = 0;
    while (f.g.form1.fuelfly == -1 && calls < 100) {
        if (calls == GetParam().ticksInFlight - 1) f.platform.QueueRandom(0.5);
        MoveFuel(f.g);
        ++calls;
    }
    EXPECT_EQ(calls, GetParam().ticksInFlight);
    EXPECT_EQ(f.s.FuelX, 200);
    EXPECT_EQ(f.s.FuelY, 0);
    EXPECT_THAT(Matching(f.TakeLines(), "blit").back(), "blit Picture16 200 0 49 52 0 0 SRCPAINT");
}

INSTANTIATE_TEST_SUITE_P(Cases, FuelFall, ::testing::Values(FallCase{0, 41}, FallCase{-10, 42}));

TEST(FuelDrop, AFlightStillGoingWhenTheCountComesRoundGoesOn) {
    FuelFixture f;
    f.Falling(100, 100);
    f.g.form1.fuelcnt = 160;
    MoveEnemies(f.g);
    EXPECT_EQ(f.g.form1.fuelfly, -1);
    EXPECT_EQ(f.s.FuelY, 100);
    EXPECT_EQ(f.g.form1.fuelcnt, 1);
}

TEST(FuelDrop, ATouchRefuelsEndsTheFlightAndPlayer2CanCatchTheDropAtItsNewPlace) {
    FuelFixture f;
    f.Falling(310, 390);                    // on plane 1
    f.s.Plane2X = 210; f.s.Plane2Y = 10;  // near the drop's new place (200, −10)
    f.platform.QueueRandom(0.5);
    f.platform.QueueRandom(0.25);
    MoveFuel(f.g);
    CheckFuelPlayer1(f.g);
    EXPECT_EQ(f.s.Fuel1, 8.0);
    EXPECT_EQ(f.g.form1.fuelfly, 0);
    EXPECT_EQ(f.s.FuelX, 200);
    EXPECT_EQ(f.s.FuelY, -10);
    CheckFuelPlayer2(f.g);
    EXPECT_EQ(f.s.Fuel2, 8.0);
    EXPECT_EQ(f.s.FuelX, 100);
    EXPECT_EQ(f.s.FuelY, -10);
    EXPECT_EQ(f.s.Score1 + f.s.Score2, 0);
    auto lines = f.TakeLines();
    EXPECT_TRUE(Matching(lines, "sound").empty());
    EXPECT_EQ(Matching(lines, "blit").size(), 2u);  // only the drop itself
}

TEST(FuelDrop, AShotScores7OutsideLifeBonusAndSendsTheDropBackUpStillFalling) {
    FuelFixture f;
    f.Falling(100, 200);
    f.s.Shot1X = 90; f.s.Shot1Y = 150;
    f.s.LifeBonus = 99;
    f.platform.QueueRandom(0.75);
    MoveFuel(f.g);
    CheckFuelPlayer1(f.g);
    EXPECT_EQ(f.s.Score1, 7);
    EXPECT_EQ(f.s.LifeBonus, 99);
    EXPECT_EQ(f.s.Life1, 5.0);
    EXPECT_EQ(f.s.Fuel1, 5.0);
    EXPECT_EQ(f.s.Shot1Y, -100);
    EXPECT_EQ(f.s.FuelX, 300);
    EXPECT_EQ(f.s.FuelY, -10);
    EXPECT_EQ(f.g.form1.fuelfly, -1);
    EXPECT_EQ(f.s.BoomX, 100);
    EXPECT_EQ(f.s.BoomY, 200);
    EXPECT_THAT(Matching(f.TakeLines(), "blit Picture9"), ElementsAre("blit Picture9 100 200 55 55 0 0 SRCAND"));
}

TEST(FuelDrop, ATouchAndAShotInTheSameCheckBothCount) {
    FuelFixture f;
    f.Falling(300, 400);                  // on plane 1
    f.s.Shot1X = 210; f.s.Shot1Y = -60;  // waiting above the new place (200, −10)
    f.platform.QueueRandom(0.5);
    f.platform.QueueRandom(0.5);
    MoveFuel(f.g);
    CheckFuelPlayer1(f.g);
    EXPECT_EQ(f.s.Fuel1, 8.0);
    EXPECT_EQ(f.s.Score1, 7);
    EXPECT_EQ(f.g.form1.fuelfly, 0);  // the shot does not restart the flight
    EXPECT_EQ(f.s.BoomX, 200);
    EXPECT_EQ(f.s.BoomY, -10);
}

TEST(FuelDrop, ADropThatLeftAtTheBottomCanBeTouchedOnTheTopEdgeInTheSameTick) {
    FuelFixture f;
    f.Falling(100, 410);
    f.s.Plane2X = 210; f.s.Plane2Y = 20;
    f.platform.QueueRandom(0.5);   // leaves to (200, 0)
    f.platform.QueueRandom(0.25);
    f.g.form1.fuelcnt = 1;
    MoveEnemies(f.g);
    EXPECT_EQ(f.s.Fuel2, 8.0);
    EXPECT_EQ(f.s.FuelX, 100);
    EXPECT_EQ(f.s.FuelY, -10);
}

}  // namespace
}  // namespace kelda::testing
