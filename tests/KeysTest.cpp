// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard input and the Pause item.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/StateFields.h"

namespace kelda::testing {
namespace {

// Pointers to members let one test body check every key: each row names the flag and the facing
// that its key should change.
struct KeyCase {
    int code;
    int16 GameState::*hold;
    int16 Form1Members::*facing;  // nullptr: the key sets no facing
    // Compared only when facing is set, so the 0 in the other rows has no effect.
    int16 face;
};

class GameKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GameKey, DownSetsItsFlagAndFacingUpClearsOnlyTheFlag) {
    const KeyCase& k = GetParam();
    GameFixture f;
    f.StartRunning();
    // The game starts with player 1 facing up, so without these zeros the row for the up key would
    // pass even if the key set nothing.
    f.g.form1.AirFace = 0;
    f.g.form1.AirFace2 = 0;
    Form_KeyDown(f.g, k.code, 0);
    EXPECT_EQ(f.s.*k.hold, 1);
    if (k.facing) {
        EXPECT_EQ(f.g.form1.*k.facing, k.face);
    } else {
        // Both facings started at 0 and the keys set 1 to 4, so the sum stays 0 only if neither
        // was touched.
        EXPECT_EQ(f.g.form1.AirFace + f.g.form1.AirFace2, 0);
    }
    Form_KeyUp(f.g, k.code, 0);
    EXPECT_EQ(f.s.*k.hold, 0);
    if (k.facing) {
        // Releasing the key leaves the plane facing the way it last turned.
        EXPECT_EQ(f.g.form1.*k.facing, k.face);
    }
}

// The arrows turn player 1 through AirFace and the letters turn player 2 through AirFace2, both
// with 1 for left, 2 for up, 3 for right and 4 for down. The two fire keys set no facing.
INSTANTIATE_TEST_SUITE_P(
    Table, GameKey,
    ::testing::Values(KeyCase{17, &GameState::HoldCtrl, nullptr, 0},
                      KeyCase{37, &GameState::HoldLeft, &Form1Members::AirFace, 1},
                      KeyCase{38, &GameState::HoldUp, &Form1Members::AirFace, 2},
                      KeyCase{39, &GameState::HoldRight, &Form1Members::AirFace, 3},
                      KeyCase{40, &GameState::HoldDown, &Form1Members::AirFace, 4},
                      KeyCase{32, &GameState::HoldSpace, nullptr, 0},
                      KeyCase{65, &GameState::HoldA, &Form1Members::AirFace2, 1},
                      KeyCase{87, &GameState::HoldW, &Form1Members::AirFace2, 2},
                      KeyCase{68, &GameState::HoldD, &Form1Members::AirFace2, 3},
                      KeyCase{83, &GameState::HoldS, &Form1Members::AirFace2, 4}));

// After loading, the game waits with its timer off, so the first press is dropped. The first click
// on the Pause item then starts the timer.
TEST(Keys, KeyDownIsIgnoredWhileTheTimerIsOffButKeyUpAlwaysClears) {
    GameFixture f;
    Form_Load(f.g);
    Form_KeyDown(f.g, 37, 0);
    EXPECT_EQ(f.s.HoldLeft, 0);
    EXPECT_EQ(f.g.form1.AirFace, FaceUp);
    mnupause_Click(f.g);
    Form_KeyDown(f.g, 37, 0);  // the held key's next repeat
    EXPECT_EQ(f.s.HoldLeft, 1);
    EXPECT_EQ(f.g.form1.AirFace, FaceLeft);
    mnupause_Click(f.g);  // paused
    // A release has to count during a pause. Otherwise the flag would still be set on resuming and
    // the plane would move with no key down.
    Form_KeyUp(f.g, 37, 0);
    EXPECT_EQ(f.s.HoldLeft, 0);
}

// Facing follows presses, not the keys still held: after up is released the plane keeps facing up,
// although left is the one key still down.
TEST(Keys, TheLastDirectionPressedSetsTheFacing) {
    GameFixture f;
    f.StartRunning();
    Form_KeyDown(f.g, 37, 0);
    Form_KeyDown(f.g, 38, 0);
    Form_KeyUp(f.g, 38, 0);
    EXPECT_EQ(f.g.form1.AirFace, FaceUp);
    EXPECT_EQ(f.s.HoldLeft, 1);
}

TEST(Keys, F11SetsBothLivesOnlyWhileRunning) {
    GameFixture f;
    Form_Load(f.g);
    Form_KeyDown(f.g, 122, 0);
    EXPECT_EQ(f.s.Life1, 5.0);
    mnupause_Click(f.g);
    // -1 is the value of a player who has crashed, so this also shows that the key brings such a
    // player back to 30.
    f.s.Life2 = -1.0;
    Form_KeyDown(f.g, 122, 0);
    EXPECT_EQ(f.s.Life1, 30.0);
    EXPECT_EQ(f.s.Life2, 30.0);
    Form_KeyUp(f.g, 122, 0);
    EXPECT_EQ(f.s.Life1, 30.0);
}

TEST(Keys, OtherCodesChangeNothing) {
    GameFixture f;
    // The timer has to run, or the codes would be ignored for that reason and the test would prove
    // nothing.
    f.StartRunning();
    // Copies every listed state field into one vector of doubles, reading whichever of the two
    // pointers is set. An int16 fits a double exactly, so comparing two snapshots misses no
    // change.
    auto values = [&] {
        std::vector<double> v;
        for (const StateField& field : StateFields(f.s, f.g.form1))
            v.push_back(field.integer ? *field.integer : *field.number);
        return v;
    };
    auto before = values();
    for (int code : {16, 18, 27, 66, 113, 116, 97, 119}) {
        Form_KeyDown(f.g, code, 0);
        Form_KeyUp(f.g, code, 0);
    }
    EXPECT_EQ(values(), before);
}

TEST(Pause, TwoClicksPauseAndResumeWithTheirCaptions) {
    GameFixture f;
    f.StartRunning();
    mnupause_Click(f.g);
    EXPECT_FALSE(f.platform.TimerEnabled());
    EXPECT_EQ(f.platform.MenuCaption(MenuItem::mnupause), "Resume");
    mnupause_Click(f.g);
    EXPECT_TRUE(f.platform.TimerEnabled());
    EXPECT_EQ(f.platform.MenuCaption(MenuItem::mnupause), "Pause");
    // Pins the order as well: the timer changes before the caption does, both ways.
    EXPECT_THAT(f.TakeLines(), ::testing::ElementsAre("timer off", "caption mnupause Resume", "timer on",
                                                      "caption mnupause Pause"));
}

TEST(Pause, F2FromTheWaitingStateStartsWithoutANewGame) {
    GameFixture f;
    Form_Load(f.g);
    // Drops the lines from loading, so that what follows comes from the click alone. Anything a
    // new game traced would show up as an extra line.
    f.TakeLines();
    mnupause_Click(f.g);
    EXPECT_THAT(f.TakeLines(), ::testing::ElementsAre("timer on", "caption mnupause Pause"));
}

}  // namespace
}  // namespace kelda::testing
