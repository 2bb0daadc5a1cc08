// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A joiner's key edges become player 2's keys, repeated by the host on the
// keyboard's schedule, and all let go when the joiner goes.
#include <gtest/gtest.h>

#include <vector>

#include "core/KeyCodes.h"
#include "platform/desktop/logic/JoinerKeys.h"

namespace kelda::qt {
namespace {

using Codes = std::vector<int>;

TEST(JoinerKeys, EdgesArePlayerTwosKeys) {
    JoinerKeys keys(500, 33);
    const Codes expected = {vbKeyA, vbKeyD, vbKeyW, vbKeyS, vbKeySpace};
    for (std::uint8_t i = 0; i < 5; ++i) {
        EXPECT_EQ(keys.Press(i, 0), expected[i]);
        EXPECT_EQ(keys.Press(i, 0), std::nullopt) << "no second down while held";
        EXPECT_EQ(keys.Release(i), expected[i]);
        EXPECT_EQ(keys.Release(i), std::nullopt) << "no up of a key not down";
    }
    EXPECT_EQ(keys.Press(5, 0), std::nullopt);  // F2 is no key of player 2
}

TEST(JoinerKeys, RepeatsComeAfterTheDelayThenEveryIntervalOneAtATime) {
    JoinerKeys keys(500, 33);
    keys.Press(4, 0);
    keys.Press(0, 100);
    EXPECT_EQ(keys.Repeats(499), Codes{});
    EXPECT_EQ(keys.Repeats(500), Codes{vbKeySpace});
    EXPECT_EQ(keys.Repeats(532), Codes{});
    EXPECT_EQ(keys.Repeats(533), Codes{vbKeySpace});
    // A host busy for a while: one repeat each, in the order they went down.
    EXPECT_EQ(keys.Repeats(900), (Codes{vbKeySpace, vbKeyA}));
    EXPECT_EQ(keys.Repeats(900), Codes{});
    keys.Release(4);
    EXPECT_EQ(keys.Repeats(2000), Codes{vbKeyA});
}

TEST(JoinerKeys, AJoinerGoneLetsGoOfEverything) {
    JoinerKeys keys(500, 33);
    keys.Press(2, 0);
    keys.Press(4, 0);
    EXPECT_EQ(keys.ReleaseAll(), (Codes{vbKeyW, vbKeySpace}));
    EXPECT_EQ(keys.Repeats(10000), Codes{});
    EXPECT_EQ(keys.Press(2, 10000), vbKeyW);
}

}  // namespace
}  // namespace kelda::qt
