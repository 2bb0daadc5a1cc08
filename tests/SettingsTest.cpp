// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// LoadValue and SaveValue: the only way into the settings store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "GameFixture.h"
#include "storage/Settings.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;

struct LoadCase {
    const char* section;
    const char* key;
    std::optional<std::string> stored;  // nothing: the key was never written
    const char* defaultText;
    const char* expected;
};

class LoadValueCases : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadValueCases, GivesTheDefaultForMissingAndEmptyTexts) {
    const LoadCase& c = GetParam();
    GameFixture f;
    if (c.stored) f.platform.SetStoredSetting(c.section, c.key, *c.stored);
    EXPECT_EQ(LoadValue(f.g, "KELDA", c.section, c.key, c.defaultText), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Store, LoadValueCases,
    ::testing::Values(LoadCase{"SPEED", "GS", std::nullopt, "1", "1"},
                      LoadCase{"HSX", "3P", std::nullopt, "NOBODY", "NOBODY"},
                      LoadCase{"HSX", "3S", std::nullopt, "0", "0"},
                      LoadCase{"SPEED", "GS", "", "1", "1"},
                      LoadCase{"HSX", "3P", "", "NOBODY", "NOBODY"},
                      LoadCase{"HSX", "10P", " ", "NOBODY", " "},  // a blank is not empty
                      LoadCase{"SPEED", "GS", "250", "1", "250"}));

TEST(SaveValue, StoresAWholeNumberAsDecimalTextThatReadsBack) {
    GameFixture f;
    EXPECT_EQ(SaveValue(f.g, "KELDA", "SPEED", "GS", 250L), "Completed");
    EXPECT_EQ(f.platform.Settings().at({"SPEED", "GS"}), "250");
    EXPECT_EQ(LoadValue(f.g, "KELDA", "SPEED", "GS", "7"), "250");
}

TEST(SaveValue, AFailingStoreGivesErrorAndShowsNothing) {
    GameFixture f;
    f.platform.SetFailWrites(true);
    EXPECT_EQ(SaveValue(f.g, "KELDA", "HSX", "1P", "ACE"), "Error");
    EXPECT_THAT(f.TakeLines(), ElementsAre("write HSX 1P ACE"));
    EXPECT_TRUE(f.platform.Settings().empty());
}

// The scripted store commits what it took at once, so its commit fails
// exactly when a write since the last one failed, and prints nothing.
TEST(CommitValues, FailsOnceForEachBatchWithARefusedWrite) {
    GameFixture f;
    EXPECT_TRUE(CommitValues(f.g)) << "nothing written";
    f.platform.SetFailWrites(true);
    SaveValue(f.g, "KELDA", "HSX", "1P", "ACE");
    f.platform.SetFailWrites(false);
    SaveValue(f.g, "KELDA", "HSX", "1S", "7");
    EXPECT_FALSE(CommitValues(f.g)) << "a refused write in the batch";
    EXPECT_TRUE(CommitValues(f.g)) << "the next batch starts afresh";
    SaveValue(f.g, "KELDA", "HSX", "1S", "8");
    EXPECT_TRUE(CommitValues(f.g));
    EXPECT_THAT(f.TakeLines(), ElementsAre("write HSX 1P ACE", "write HSX 1S 7", "write HSX 1S 8"));
}

struct SpeedText {
    std::string stored;
    int interval;
};

class GameSpeedTexts : public ::testing::TestWithParam<SpeedText> {};

TEST_P(GameSpeedTexts, ReadAsWholeMillisecondsWithinTheScrollRange) {
    EXPECT_EQ(GameSpeedFromText(GetParam().stored), GetParam().interval);
}

// The point is the decimal point whatever the user's locale; a comma is no
// number. Every number above the range reads as its top, however far above
// (past the largest double too); every number below it as 1.
INSTANTIATE_TEST_SUITE_P(Texts, GameSpeedTexts,
                         ::testing::Values(SpeedText{"499.5", 500}, SpeedText{"0.5", 1},
                                           SpeedText{"2,5", 1}, SpeedText{"+20", 20},
                                           SpeedText{"20 ms", 1}, SpeedText{"1e308", 500},
                                           SpeedText{"99999999999", 500}, SpeedText{"1e309", 500},
                                           SpeedText{std::string(10240, '9'), 500},
                                           SpeedText{"inf", 500}, SpeedText{"-inf", 1},
                                           SpeedText{"-1e309", 1}, SpeedText{"1e-400", 1},
                                           SpeedText{"nan", 1}, SpeedText{"1e309x", 1}));

}  // namespace
}  // namespace kelda::testing
