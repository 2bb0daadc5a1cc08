// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A player's step: firing, the single shot's flight, movement and drawing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "planes/Planes.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;

struct PlaneFixture : GameFixture {
    PlaneFixture() {
        StartRunning();
        // Starts every test with no shot in flight, so a shot that appears comes from the test's
        // own keys or settings.
        s.Shot1Fly = 0; s.Shot2Fly = 0;
    }
    // Blits of one step as "SRC X Y".
    std::vector<std::string> Blits() {
        std::vector<std::string> out;
        // TakeLines empties the trace, so each call covers the steps since the last one. "blit
        // Picture7 295 350 55 55 ..." becomes "Picture7 295 350", and the rest of the line is
        // ignored.
        for (const auto& l : Matching(TakeLines(), "blit ")) {
            std::istringstream in(l);
            std::string blit, src, x, y;
            in >> blit >> src >> x >> y;
            out.push_back(src + " " + x + " " + y);
        }
        return out;
    }
};

// A shot starts at the plane and moves in the same step: from 300, 400 an upward shot goes 50 up
// and 5 to the left, to 295, 350. Each picture is drawn as a SRCAND blit and then a SRCPAINT blit,
// and the shot comes first so that the plane covers it.
TEST(Plane1, FiresFromThePlaneMovesTheShotOnceAndDrawsItUnderThePlane) {
    PlaneFixture f;
    f.s.HoldCtrl = 1;
    PLANE1(f.g);
    EXPECT_EQ(f.s.Shot1Fly, 1);
    EXPECT_EQ(f.s.Shot1Dir, FaceUp);
    EXPECT_EQ(f.s.Shot1X, 295);
    EXPECT_EQ(f.s.Shot1Y, 350);
    auto lines = f.TakeLines();
    EXPECT_THAT(Matching(lines, "sound"), ElementsAre("sound APP\\FIRE.WAV"));
    EXPECT_THAT(Matching(lines, "blit"),
                ElementsAre("blit Picture7 295 350 55 55 0 0 SRCAND", "blit Picture8 295 350 55 55 0 0 SRCPAINT",
                            "blit Picture1 300 400 55 55 0 0 SRCAND",
                            "blit Picture2 300 400 55 55 0 0 SRCPAINT"));
}

TEST(Plane1, AnUpwardShotIsDrawnDownToZeroAndEndsAtMinus50) {
    PlaneFixture f;
    f.s.HoldCtrl = 1;
    PLANE1(f.g);
    f.TakeLines();
    f.s.HoldCtrl = 0;
    std::vector<int> drawnAt;
    // Starting from 350, eight moves of 50 end at -50.
    for (int step = 0; step < 8; ++step) {
        PLANE1(f.g);
        auto blits = f.Blits();
        // Four blits mean a shot and a plane, two mean the plane alone. The step that ends the
        // flight therefore adds nothing to the list, while the one at 0 still does.
        if (blits.size() == 4) drawnAt.push_back(f.s.Shot1Y);
    }
    EXPECT_THAT(drawnAt, ElementsAre(300, 250, 200, 150, 100, 50, 0));
    EXPECT_EQ(f.s.Shot1Y, -50);
    EXPECT_EQ(f.s.Shot1Fly, 0);
}

TEST(Plane1, HoldingFireWhileTheShotFliesNeitherFiresNorSounds) {
    PlaneFixture f;
    f.s.HoldCtrl = 1;
    PLANE1(f.g);
    f.TakeLines();
    f.g.form1.AirFace = FaceLeft;  // turning does not bend the shot
    // The shot keeps the direction stored when it was fired: it goes on from 295, 350 to 290, 300,
    // although the plane now faces left.
    PLANE1(f.g);
    EXPECT_TRUE(Matching(f.TakeLines(), "sound").empty());
    EXPECT_EQ(f.s.Shot1X, 290);
    EXPECT_EQ(f.s.Shot1Y, 300);
}

TEST(Plane1, AutoFireStartsANewShotOnTheStepAfterTheFlightEnded) {
    PlaneFixture f;
    f.g.form1.AirFace = FaceLeft;
    // Close enough to the edge that the first move of 50 takes the shot to -25 and ends it. The
    // sound has already played by then, so there is one sound and no picture.
    f.s.Plane1X = 25;
    f.s.HoldCtrl = 1;
    PLANE1(f.g);  // ends on its first move at x -25, never drawn
    EXPECT_EQ(f.s.Shot1Fly, 0);
    EXPECT_EQ(f.s.Shot1X, -25);
    auto lines = f.TakeLines();
    EXPECT_EQ(Matching(lines, "sound").size(), 1u);
    EXPECT_EQ(Matching(lines, "blit Picture7").size(), 0u);
    // Fire is still held and the shot is over, so this step fires again.
    PLANE1(f.g);
    EXPECT_EQ(Matching(f.TakeLines(), "sound").size(), 1u);
}

// The position before the step, the keys held, and the position after it.
struct MoveCase {
    int16 x, y;
    bool left, up, right, down;
    int16 endX, endY;
};

class Plane1Move : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Plane1Move, StepsOf25ClampedToTheField) {
    const MoveCase& c = GetParam();
    PlaneFixture f;
    f.s.Plane1X = c.x; f.s.Plane1Y = c.y;
    f.s.HoldLeft = c.left; f.s.HoldUp = c.up; f.s.HoldRight = c.right; f.s.HoldDown = c.down;
    PLANE1(f.g);
    EXPECT_EQ(f.s.Plane1X, c.endX);
    EXPECT_EQ(f.s.Plane1Y, c.endY);
}

// Left is applied and clamped before right, and up before down. At x 0 with both held, left stays
// at 0 and right then gives 25; clamping once at the end would give 0. The lower limit applies to
// moves left and up alone: from -100 a move right gives -75, while a move left jumps to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Plane1Move,
    ::testing::Values(MoveCase{300, 200, true, false, false, false, 275, 200},
                      MoveCase{0, 200, true, false, false, false, 0, 200},
                      MoveCase{575, 200, false, false, true, false, 575, 200},
                      MoveCase{560, 200, false, false, true, false, 575, 200},
                      MoveCase{300, 400, false, false, false, true, 300, 400},
                      MoveCase{300, 10, false, true, false, false, 300, 0},
                      MoveCase{300, 200, true, true, false, false, 275, 175},     // diagonal
                      MoveCase{0, 200, true, false, true, false, 25, 200},        // low edge pair
                      MoveCase{300, 200, true, false, true, false, 300, 200},     // cancel out
                      MoveCase{575, 200, true, false, true, false, 575, 200},     // high edge pair
                      MoveCase{300, 0, false, true, false, true, 300, 25},
                      MoveCase{-100, -100, false, false, true, true, -75, -75},   // back from a crash
                      MoveCase{-100, -100, true, true, false, false, 0, 0}));

// The position is the shot's before the step, so the expected texts already include one move.
struct BonusCase {
    int16 dir, x, y;
    std::vector<std::string> shots;
};

class Plane1Bonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(Plane1Bonus, TripleShotIsARowAcrossTheFlight) {
    const BonusCase& c = GetParam();
    PlaneFixture f;
    // Switches the row on. The shot is set up in flight, so no key is needed.
    f.s.Bonus1 = 5;
    f.s.Shot1Fly = 1; f.s.Shot1Dir = c.dir; f.s.Shot1X = c.x; f.s.Shot1Y = c.y;
    PLANE1(f.g);
    std::vector<std::string> shots;
    for (const auto& b : f.Blits())
        if (b.rfind("Picture7", 0) == 0) shots.push_back(b.substr(9));
    EXPECT_EQ(shots, c.shots);
}

// The shot moves first and the other two are placed 25 and 50 further along the other axis. Upward
// from 300, 400 the first is at 295, 350, then x grows to 320 and 345; for left and right it is y
// that grows.
INSTANTIATE_TEST_SUITE_P(Table, Plane1Bonus,
                         ::testing::Values(BonusCase{FaceUp, 300, 400, {"295 350", "320 350", "345 350"}},
                                           BonusCase{FaceRight, 300, 400, {"350 405", "350 430", "350 455"}},
                                           BonusCase{FaceLeft, 300, 400, {"250 395", "250 420", "250 445"}},
                                           BonusCase{FaceDown, 300, 100, {"305 150", "330 150", "355 150"}}));

// The bonus changes how a flying shot is drawn and does not fire one by itself.
TEST(Plane1, BonusWithoutAShotInFlightDrawsOnlyThePlane) {
    PlaneFixture f;
    f.s.Bonus1 = 5;
    PLANE1(f.g);
    EXPECT_THAT(f.Blits(), ElementsAre("Picture1 300 400", "Picture2 300 400"));
}

TEST(Plane1, AFacingOutsideOneToFourDrawsNoPlane) {
    PlaneFixture f;
    f.g.form1.AirFace = 0;
    PLANE1(f.g);
    EXPECT_TRUE(f.Blits().empty());
}

// Being above the field does not end a downward shot: -100 becomes -50 and it flies on. From 600
// it reaches 650, past the limit, and ends.
TEST(Plane1, ASpentShotLeftAtMinus100FliesOnUnderTheSameRules) {
    PlaneFixture f;
    f.s.Shot1Fly = 1; f.s.Shot1Dir = FaceDown; f.s.Shot1X = 100; f.s.Shot1Y = -100;
    PLANE1(f.g);
    EXPECT_EQ(f.s.Shot1Y, -50);
    EXPECT_EQ(f.s.Shot1Fly, 1);
    f.s.Shot1Y = 600;
    PLANE1(f.g);
    EXPECT_EQ(f.s.Shot1Y, 650);
    EXPECT_EQ(f.s.Shot1Fly, 0);  // a downward shot of player 1 ends past 640
}

TEST(Plane2, SpaceFiresDownAndTheShotEndsLowInTheField) {
    PlaneFixture f;
    f.s.Plane2X = 300; f.s.Plane2Y = 400;
    f.s.HoldSpace = 1;
    PLANE2(f.g);
    EXPECT_EQ(f.s.Shot2X, 305); EXPECT_EQ(f.s.Shot2Y, 450); EXPECT_EQ(f.s.Shot2Fly, 1);
    EXPECT_THAT(f.Blits(), ElementsAre("Picture7 305 450", "Picture8 305 450", "Picture3 300 400",
                                       "Picture4 300 400"));
    // Released so that the step which ends the shot cannot be followed by a new one. At 450 the
    // shot was still drawn; at 500 it ends and is not.
    f.s.HoldSpace = 0;
    PLANE2(f.g);
    EXPECT_EQ(f.s.Shot2Y, 500); EXPECT_EQ(f.s.Shot2Fly, 0);
    EXPECT_THAT(f.Blits(), ElementsAre("Picture3 300 400", "Picture4 300 400"));
}

// Each step moves the shot 50 right and 5 down. The tenth puts it at 500, 450, still drawn, and
// the eleventh at 550, 455, which ends it well before the right edge.
TEST(Plane2, ARightwardShotEndsWhenItDriftsBelow450) {
    PlaneFixture f;
    f.s.Plane2X = 0; f.s.Plane2Y = 400;
    f.g.form1.AirFace2 = FaceRight;
    f.s.HoldSpace = 1;
    int drawn = 0;
    for (int step = 0; step < 11; ++step) {
        PLANE2(f.g);
        // Released after the first step, so all the pictures counted belong to one shot.
        f.s.HoldSpace = 0;
        for (const auto& b : f.Blits())
            if (b.rfind("Picture7", 0) == 0) ++drawn;
    }
    EXPECT_EQ(drawn, 10);
    EXPECT_EQ(f.s.Shot2X, 550); EXPECT_EQ(f.s.Shot2Y, 455); EXPECT_EQ(f.s.Shot2Fly, 0);
}

// Starting from y 500, the direction decides both the new height and whether the shot is still
// flying.
struct LowFieldCase {
    int16 dir;
    int16 endY;
    int16 fly;
};

class Plane2LowField : public ::testing::TestWithParam<LowFieldCase> {};

TEST_P(Plane2LowField, AShotMovedTo500EndsUnlessItFliesUp) {
    PlaneFixture f;
    f.s.Shot2Fly = 1; f.s.Shot2X = 200; f.s.Shot2Y = 500; f.s.Shot2Dir = GetParam().dir;
    PLANE2(f.g);
    EXPECT_EQ(f.s.Shot2Y, GetParam().endY);
    EXPECT_EQ(f.s.Shot2Fly, GetParam().fly);
}

// Left and right drift by 5, to 495 and 505, and down goes to 550, all below 450. The upward shot
// comes back to 450 and lives.
INSTANTIATE_TEST_SUITE_P(Table, Plane2LowField,
                         ::testing::Values(LowFieldCase{FaceLeft, 495, 0}, LowFieldCase{FaceUp, 450, 1},
                                           LowFieldCase{FaceRight, 505, 0}, LowFieldCase{FaceDown, 550, 0}));

// Both shots make the same move from 430 to 480, so the different flags come from the players' own
// limits and not from the positions.
TEST(Planes, OnlyPlayer2sDownwardShotEndsLowInTheField) {
    PlaneFixture f;
    f.s.Shot1Fly = 1; f.s.Shot1Dir = FaceDown; f.s.Shot1X = 100; f.s.Shot1Y = 430;
    f.s.Shot2Fly = 1; f.s.Shot2Dir = FaceDown; f.s.Shot2X = 100; f.s.Shot2Y = 430;
    PLANE1(f.g);
    PLANE2(f.g);
    EXPECT_EQ(f.s.Shot1Y, 480);
    EXPECT_EQ(f.s.Shot1Fly, 1);  // player 1's flies on to the field's end
    EXPECT_EQ(f.s.Shot2Y, 480);
    EXPECT_EQ(f.s.Shot2Fly, 0);
}

TEST(Plane2, UsesItsOwnKeysAndFacing) {
    PlaneFixture f;
    f.s.Plane2X = 300; f.s.Plane2Y = 200;
    // Player 1's left and fire keys are held as well. If fire were shared, player 2's shot would
    // start, and a second move left would put the plane at 250.
    f.s.HoldA = 1; f.s.HoldW = 1; f.s.HoldLeft = 1; f.s.HoldCtrl = 1;
    f.g.form1.AirFace2 = FaceLeft;
    PLANE2(f.g);
    EXPECT_EQ(f.s.Plane2X, 275); EXPECT_EQ(f.s.Plane2Y, 175);
    EXPECT_EQ(f.s.Shot2Fly, 0);
    EXPECT_THAT(f.Blits(), ElementsAre("Picture11 275 175", "Picture12 275 175"));
}

}  // namespace
}  // namespace kelda::testing
