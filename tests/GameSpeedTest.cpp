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

}  // namespace
}  // namespace kelda::testing
