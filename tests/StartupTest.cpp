// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, new game and shutdown of the main window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "core/StateFields.h"
#include "planes/Planes.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;

// Drives the main window's handlers directly on a scripted platform, then checks the game state
// and the text lines the platform recorded. Each test builds its own GameFixture, so no state
// passes from one test to the next. TakeLines hands over the recorded lines and empties the
// record; calling it before the action under test leaves just that action's lines to compare.
// Ending the program arrives as a ProgramEnded exception with the exit status, which lets a test
// observe an exit without leaving the process.
TEST(Startup, PreparesAGameAndWaitsWithTheTimerOff) {
    GameFixture f;
    Form_Load(f.g);
    auto lines = f.TakeLines();
    // The timer has to go off ahead of anything else that is recorded, so that no tick can meet
    // half-prepared state.
    EXPECT_EQ(lines.front(), "timer off");
    EXPECT_FALSE(f.platform.TimerEnabled());
    EXPECT_EQ(f.platform.TimerInterval(), 1);  // fresh store
    EXPECT_EQ(f.s.Plane1X, 300); EXPECT_EQ(f.s.Plane1Y, 400);
    EXPECT_EQ(f.s.Plane2X, 300); EXPECT_EQ(f.s.Plane2Y, 5);
    EXPECT_EQ(f.g.form1.AirFace, FaceUp);
    EXPECT_EQ(f.g.form1.AirFace2, FaceDown);
    EXPECT_EQ(f.s.Life1, 5.0); EXPECT_EQ(f.s.Life2, 5.0);
    EXPECT_EQ(f.s.Fuel1, 7.0); EXPECT_EQ(f.s.Fuel2, 7.0);
    EXPECT_EQ(f.s.BgOffset, 450);
    EXPECT_EQ(f.s.Ticks, 0);
    // Playing is already 1 while the timer is off, so this flag alone does not tell whether ticks
    // are running.
    EXPECT_EQ(f.s.Playing, 1);
    EXPECT_EQ(f.s.HoldS, 0);
    // The first new game draws no plane 2: its facing is still 0.
    EXPECT_TRUE(Matching(lines, "blit").empty());
    // Picture, intro sound, then the music.
    EXPECT_THAT(Matching(lines, "picture"), ElementsAre("picture Form1 APP\\KELDA.gif"));
    EXPECT_THAT(Matching(lines, "sound"), ElementsAre("sound APP\\INTRO.WAV"));
    EXPECT_EQ(f.g.music.MusicOpen, -1);
}

TEST(Startup, CentresTheWindowOnTheScreen) {
    GameFixture f;
    Form_Load(f.g);
    EXPECT_EQ(f.platform.WindowHeight(), 505);
    EXPECT_EQ(f.platform.windowLeft(), (1024 - 640) / 2);
    // Whole-number division drops the half: 263 / 2 gives 131. The left edge comes out even, 384 /
    // 2 = 192.
    EXPECT_EQ(f.platform.windowTop(), (768 - 505) / 2);
}

struct SpeedCase {
    const char* stored;
    int interval;
};

class StoredSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(StoredSpeed, BecomesTheTimerInterval) {
    GameFixture f;
    // The setting must be in the store before Form_Load, which reads it and sets the interval.
    f.platform.SetStoredSetting("SPEED", "GS", GetParam().stored);
    Form_Load(f.g);
    EXPECT_EQ(f.platform.TimerInterval(), GetParam().interval);
    EXPECT_FALSE(f.platform.TimerEnabled());
}

// The interval stays within 1 to 500: 501 and 1e9 come down to 500, 0 and -7 go up to 1. Halves
// round to the even neighbour, so 12.5 gives 12 but 13.5 gives 14. Text that is no plain decimal
// number gives 1; 0x20 is not read as 32.
INSTANTIATE_TEST_SUITE_P(Texts, StoredSpeed,
                         ::testing::Values(SpeedCase{"250", 250}, SpeedCase{"", 1}, SpeedCase{"1", 1},
                                           SpeedCase{"500", 500}, SpeedCase{"501", 500},
                                           SpeedCase{"0", 1}, SpeedCase{"-7", 1}, SpeedCase{"12.5", 12},
                                           SpeedCase{"13.5", 14}, SpeedCase{"fast", 1},
                                           SpeedCase{"0x20", 1}, SpeedCase{"1e9", 500},
                                           SpeedCase{"nan", 1}));

TEST(Startup, AMissingStartUpPictureEndsTheProgram) {
    GameFixture f;
    f.platform.SetMissing("\\KELDA.gif");
    try {
        Form_Load(f.g);
        // Reached only if Form_Load returns; without it, a start-up that carried on would pass the
        // test unnoticed.
        FAIL() << "start-up went on without its picture";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_EQ(f.TakeLines().back(), "fail picture APP\\KELDA.gif");
}

TEST(NewGame, F5InTheWaitingStateResetsAgainAndStartsTheTicks) {
    GameFixture f;
    Form_Load(f.g);
    f.TakeLines();
    mnuNewGame_Click(f.g);
    auto lines = f.TakeLines();
    EXPECT_TRUE(f.platform.TimerEnabled());
    // The timer starts last, after the reset and the drawing, so the first tick finds a complete
    // game.
    EXPECT_EQ(lines.back(), "timer on");
    EXPECT_EQ(f.s.Plane2Y, 5);
    // This time plane 2 faces down while it steps into the field.
    EXPECT_THAT(Matching(lines, "blit"), ElementsAre("blit Picture3 300 5 55 55 0 0 SRCAND",
                                                     "blit Picture4 300 5 55 55 0 0 SRCPAINT"));
    EXPECT_EQ(f.platform.MenuCaption(MenuItem::mnupause), "Pause");
}

TEST(NewGame, RestartsARunningGameButLeavesShotsFuelDropAndFacing) {
    GameFixture f;
    f.StartRunning();
    // These values all differ from those of a new game, so a field that is not reset shows up
    // below.
    f.s.Score1 = 12; f.s.Score2 = 4; f.s.Life1 = 2; f.s.Fuel2 = 1.5; f.s.Ticks = 99;
    f.s.Bonus1 = 7; f.s.LifeBonus = 3; f.s.HoldLeft = 1;
    f.s.Shot1Fly = 1; f.s.Shot1X = 120; f.s.Shot1Y = 200; f.s.Shot1Dir = FaceUp;
    f.g.form1.AirFace = FaceLeft; f.g.form1.fuelcnt = 77; f.g.form1.fuelfly = -1; f.g.form1.flag = 1;
    f.s.FuelX = 33; f.s.FuelY = 44;
    mnuNewGame_Click(f.g);
    EXPECT_EQ(f.s.Score1, 0); EXPECT_EQ(f.s.Score2, 0); EXPECT_EQ(f.s.Life1, 5.0);
    EXPECT_EQ(f.s.Fuel2, 7.0); EXPECT_EQ(f.s.Ticks, 0); EXPECT_EQ(f.s.Bonus1, 0);
    EXPECT_EQ(f.s.LifeBonus, 0); EXPECT_EQ(f.s.HoldLeft, 0);
    // Shot 1 keeps its exact place, whereas a new game moves a flying shot of player 2 once.
    EXPECT_EQ(f.s.Shot1Fly, 1); EXPECT_EQ(f.s.Shot1X, 120); EXPECT_EQ(f.s.Shot1Y, 200);
    EXPECT_EQ(f.g.form1.AirFace, FaceLeft);
    EXPECT_EQ(f.g.form1.fuelcnt, 77); EXPECT_EQ(f.g.form1.fuelfly, -1); EXPECT_EQ(f.g.form1.flag, 1);
    EXPECT_EQ(f.s.FuelX, 33); EXPECT_EQ(f.s.FuelY, 44);
}

// A key held into a new game is up in it, as at the very start, whether the
// game was waiting or running; the key's next key-down holds it again.
TEST(NewGame, LetsGoOfEveryKey) {
    for (bool running : {false, true}) {
        GameFixture f;
        Form_Load(f.g);
        if (running) mnupause_Click(f.g);
        std::vector<StateField> keys;
        // The fields are picked by name prefix and hold pointers into this fixture, so writing
        // through them changes the live game.
        for (const StateField& field : StateFields(f.s, f.g.form1))
            if (std::string_view(field.name).starts_with("Hold")) keys.push_back(field);
        // Guards the loops below, which would pass without checking anything if no name matched.
        // Adding or removing a Hold field means changing this count.
        ASSERT_EQ(keys.size(), 10u);
        for (const StateField& key : keys) *key.integer = 1;
        mnuNewGame_Click(f.g);
        for (const StateField& key : keys)
            EXPECT_EQ(*key.integer, 0) << key.name << (running ? " running" : " waiting");
    }
}

TEST(NewGame, GivesPlayer2sShotInFlightOneMoreMove) {
    GameFixture f;
    f.StartRunning();
    f.s.Shot2Fly = 1; f.s.Shot2X = 100; f.s.Shot2Y = 100; f.s.Shot2Dir = FaceDown;
    NewGame(f.g);
    // The downward move adds 5 to X and 50 to Y, taking the shot from (100, 100) to (105, 150).
    EXPECT_EQ(f.s.Shot2X, 105);
    EXPECT_EQ(f.s.Shot2Y, 150);
}

TEST(NewGame, WhilePausedRunsTheGameAndLeavesTheResumeCaption) {
    GameFixture f;
    f.StartRunning();
    mnupause_Click(f.g);
    ASSERT_EQ(f.platform.MenuCaption(MenuItem::mnupause), "Resume");
    mnuNewGame_Click(f.g);
    EXPECT_TRUE(f.platform.TimerEnabled());
    EXPECT_EQ(f.platform.MenuCaption(MenuItem::mnupause), "Resume");
}

// The parameter picks two things at once: true closes a paused game with Esc, false closes a
// running one from the menu.
class Closing : public ::testing::TestWithParam<bool> {};

TEST_P(Closing, EscOrExitClosesMusicFirstAndEndsAfter10001Yields) {
    GameFixture f;
    f.StartRunning();
    if (GetParam()) mnupause_Click(f.g);  // also while paused
    f.TakeLines();
    try {
        if (GetParam()) Form_KeyPress(f.g, 27);
        else mnuExit_Click(f.g);
        FAIL() << "the program did not end";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.status, 0);
    }
    // The list is exact and ordered: the music is closed before the hook is removed, the yields
    // come last, and nothing else may be recorded.
    EXPECT_THAT(f.TakeLines(),
                ElementsAre("close", "mci close APP\\FINAL.MID", "unhook", "yield 10001"));
}

INSTANTIATE_TEST_SUITE_P(WhileRunningOrPaused, Closing, ::testing::Bool());

// The parameterised cases run under the name WhileRunningOrPaused/Closing, so this plain test
// forms a separate suite despite the shared name.
TEST(Closing, OtherKeyPressesAreIgnored) {
    GameFixture f;
    f.StartRunning();
    Form_KeyPress(f.g, 'q');
    Form_KeyPress(f.g, 13);
    // Nothing was emptied beforehand, so this also relies on StartRunning leaving no lines behind.
    EXPECT_TRUE(f.TakeLines().empty());
}

}  // namespace
}  // namespace kelda::testing
