// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Game Speed... item: the chosen interval applies at once and is stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "storage/GameSpeed.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;

struct GameSpeedFixture : GameFixture {
    GameSpeedFixture() {
        Form_Load(g);
        TakeLines();
    }
};

TEST(GameSpeed, OkWithoutMovingStoresTheIntervalInForce) {
    GameSpeedFixture f;  // fresh store: 1 ms
    mnuGS_Click(f.g);
    EXPECT_THAT(f.TakeLines(), ElementsAre("dialog frmGZ", "interval 1", "write SPEED GS 1"));
    EXPECT_FALSE(f.platform.TimerEnabled());  // the dialog does not start or stop the game
}

TEST(GameSpeed, TheChosenSpeedAppliesEvenWhenTheStoreFails) {
    GameSpeedFixture f;
    f.platform.SetFailWrites(true);
    f.platform.QueueAnswer({"speed", "", 500});
    mnuGS_Click(f.g);
    EXPECT_THAT(f.TakeLines(), ElementsAre("dialog frmGZ", "interval 500", "write SPEED GS 500"));
    EXPECT_EQ(f.platform.TimerInterval(), 500);
    EXPECT_TRUE(f.platform.Settings().empty());
}

TEST(GameSpeed, TheNextStartReadsTheStoredSpeed) {
    GameSpeedFixture f;
    f.platform.QueueAnswer({"speed", "", 37});
    mnuGS_Click(f.g);
    GameFixture next;
    next.platform.Settings() = f.platform.Settings();
    Form_Load(next.g);
    EXPECT_EQ(next.platform.TimerInterval(), 37);
}

// Remembers where the dialog's scroll bar was put when it opened.
struct OpeningPlatform : ScriptedPlatform {
    using ScriptedPlatform::ScriptedPlatform;
    int ShowGameSpeedDialog(int value) override {
        openedAt.push_back(value);
        return ScriptedPlatform::ShowGameSpeedDialog(value);
    }
    std::vector<int> openedAt;
};

TEST(GameSpeed, TheDialogOpensAtTheIntervalInForceWithinOneTo500) {
    struct Case {
        int interval, openedAt;
    } cases[] = {{37, 37}, {1, 1}, {500, 500}, {0, 1}, {-20, 1}, {501, 500}, {60000, 500}};
    for (const Case& c : cases) {
        std::ostringstream trace;
        OpeningPlatform platform(trace);
        Game g(platform);
        platform.SetTimerInterval(c.interval);
        mnuGS_Click(g);
        EXPECT_EQ(platform.openedAt, std::vector<int>{c.openedAt}) << c.interval;
        EXPECT_EQ(platform.TimerInterval(), c.openedAt) << c.interval;  // OK keeps what it showed
    }
}

}  // namespace
}  // namespace kelda::testing
