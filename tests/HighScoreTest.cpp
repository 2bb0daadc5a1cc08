// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shared ten-place high-score table: the game-over update, the list and
// the clearing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "storage/HighScores.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Table = std::vector<std::pair<std::string, std::string>>;  // place 1 first

// Seeds and reads the scripted store directly instead of going through the game. Seeding leaves no
// trace line, so the first line a test takes after Store comes from the handler it calls.
struct HighScoreFixture : GameFixture {
    void Store(const Table& table) {
        // Keys count from 1, so table[0] lands in 1P and 1S. A table shorter than ten leaves the
        // later keys absent, which the game reads as NOBODY with 0.
        for (std::size_t i = 0; i < table.size(); ++i) {
            platform.SetStoredSetting("HSX", std::to_string(i + 1) + "P", table[i].first);
            platform.SetStoredSetting("HSX", std::to_string(i + 1) + "S", table[i].second);
        }
    }
    // The ten places as "NAME=SCORE"; a missing key shows as "?".
    std::vector<std::string> Stored() {
        std::vector<std::string> out;
        for (int n = 1; n <= 10; ++n) {
            // Looks in the map itself, because a read through LoadValue would hide a missing key
            // behind its default.
            auto get = [&](const char* kind) {
                auto it = platform.Settings().find({"HSX", std::to_string(n) + kind});
                return it == platform.Settings().end() ? std::string("?") : it->second;
            };
            out.push_back(get("P") + "=" + get("S"));
        }
        return out;
    }
};

// The places after the given ones, filled with unused places.
std::vector<std::string> Places(std::vector<std::string> first) {
    while (first.size() < 10) first.push_back("NOBODY=0");
    return first;
}

Table TensTable() {  // 100, 90, … 10
    Table t;
    // Place 1 gets 110 - 10 = 100 and place 10 gets 110 - 100 = 10, so a newcomer needs at least
    // 11 to be asked for a name.
    for (int n = 1; n <= 10; ++n) t.push_back({"P" + std::to_string(n), std::to_string(110 - 10 * n)});
    return t;
}

// A typed name, or "" for Cancel.
struct GameOverCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* label;
    Table stored;
    // Narrowed to int16 before use, so values have to stay within 32767.
    int score1, score2;
    // One answer for each expected prompt, in the order the prompts appear. A cancelled box is
    // stored under the name NONE.
    std::vector<std::string> typed;
    std::vector<std::string> asked;  // prompts, in order
    std::vector<std::string> after;  // the ten stored places
    // Counted from 1. In these cases the marker follows player 1's score, not the new entry: 95
    // against 120 marks only place 2, and 0 against 0 marks all ten unused places.
    std::vector<int> marked;         // places shown with "-> "
};

class HighScoreUpdate : public ::testing::TestWithParam<GameOverCase> {};

TEST_P(HighScoreUpdate, AsksMergesSortsStoresAndShows) {
    const GameOverCase& c = GetParam();
    HighScoreFixture f;
    f.Store(c.stored);
    f.s.Score1 = static_cast<int16>(c.score1);
    f.s.Score2 = static_cast<int16>(c.score2);
    // The answers must be queued before the call, since CheckHighScores opens its name boxes and
    // returns only when everything is done.
    for (const auto& name : c.typed)
        f.platform.QueueAnswer(name.empty() ? DialogAnswer{"cancel", ""} : DialogAnswer{"text", name});

    CheckHighScores(f.g);
    auto lines = f.TakeLines();

    std::vector<std::string> asked;
    // Cuts out the text between the brackets. With '[' at i and ']' at i + 21 the length is 20,
    // the whole of "INPUT NAME Player 1:".
    for (const auto& l : Matching(lines, "ask ")) asked.push_back(l.substr(l.find('[') + 1, l.find(']') - l.find('[') - 1));
    EXPECT_THAT(asked, ElementsAreArray(c.asked));
    EXPECT_THAT(f.Stored(), ElementsAreArray(c.after));

    auto boxes = Matching(lines, "message ok ok [] ");
    // A second box would be the message about a failed save. The assertion stops the test here
    // because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(lines.back(), boxes[0]) << "the box comes after the last write";
    std::vector<int> marked;
    std::string box = boxes[0];
    // The trace spells a carriage return as two characters, hence the step of 2. The heading ends
    // in two returns: the first counts as place 0 and is followed by the second, so the row after
    // the second is place 1.
    for (std::size_t at = 0, place = 0; (at = box.find("\\r", at)) != std::string::npos; at += 2, ++place)
        if (box.compare(at + 2, 3, "-> ") == 0) marked.push_back(static_cast<int>(place));
    EXPECT_THAT(marked, ElementsAreArray(c.marked));
}

// Qualifying is strict and judged for each player against the stored table alone. With 15 and 12
// against a lowest score of 10, both are asked; the merged twelve entries are then sorted and cut
// to ten, so 15 replaces P10 and 12 drops out. Ties keep stored entries first, then player 1, then
// player 2. Scores compare as numbers: as texts, "9" would rank above "10".
INSTANTIATE_TEST_SUITE_P(
    Table, HighScoreUpdate,
    ::testing::Values(
        GameOverCase{"OnlyPlayer1Qualifies", {}, 120, 0, {"ACE"}, {"INPUT NAME Player 1:"},
                     Places({"ACE=120"}), {1}},
        GameOverCase{"NobodyBeatsZero", {}, 0, 0, {}, {}, Places({}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        GameOverCase{"Player2AheadOfPlayer1", {}, 95, 120, {"ONE", "TWO"},
                     {"INPUT NAME Player 1:", "INPUT NAME Player 2:"}, Places({"TWO=120", "ONE=95"}), {2}},
        GameOverCase{"OnlyTheBetterNewcomerKeepsTheLastPlace", TensTable(), 15, 12, {"ONE", "TWO"},
                     {"INPUT NAME Player 1:", "INPUT NAME Player 2:"},
                     {"P1=100", "P2=90", "P3=80", "P4=70", "P5=60", "P6=50", "P7=40", "P8=30", "P9=20", "ONE=15"},
                     {10}},
        GameOverCase{"EqualToTheLowestDoesNotQualify", TensTable(), 10, 10, {}, {},
                     {"P1=100", "P2=90", "P3=80", "P4=70", "P5=60", "P6=50", "P7=40", "P8=30", "P9=20", "P10=10"},
                     {10}},
        GameOverCase{"EqualScoresKeepTheirOrder", {{"OLD", "50"}}, 50, 50, {"ONE", "TWO"},
                     {"INPUT NAME Player 1:", "INPUT NAME Player 2:"}, Places({"OLD=50", "ONE=50", "TWO=50"}),
                     {1, 2, 3}},
        GameOverCase{"AnUnsortedTableIsSorted", {{"NINE", "9"}, {"TEN", "10"}}, 100, 0, {"ACE"},
                     {"INPUT NAME Player 1:"}, Places({"ACE=100", "TEN=10", "NINE=9"}), {1}},
        GameOverCase{"NamesAreTakenAsTypedAndCancelIsNone", {}, 5, 7, {"", "  <b>ACE</b> "},
                     {"INPUT NAME Player 1:", "INPUT NAME Player 2:"}, Places({"  <b>ACE</b> =7", "NONE=5"}), {2}},
        GameOverCase{"AScoreFromOutsideCountsAsZero", {{"ODD", "lots"}, {"TEN", "10"}}, 0, 0, {}, {},
                     Places({"TEN=10", "ODD=0"}), {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Only partly a number: ranked, shown and written back as 0, so it cannot climb.
        GameOverCase{"APartNumberCountsAsZeroEverywhere",
                     {{"A", "12.5"}, {"B", "5 "}, {"C", "12abc"}, {"D", "1e309"}, {"E", "3"}}, 0, 0, {}, {},
                     Places({"E=3", "A=0", "B=0", "C=0", "D=0"}), {2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HighScoreUpdate, ShowsTheNewTableWithTheMarkerAndFiveDigits) {
    HighScoreFixture f;
    f.s.Score1 = 120;
    f.platform.QueueAnswer({"text", "ACE"});
    CheckHighScores(f.g);
    // The doubled backslash matches the trace's escaped form, not a real carriage return.
    std::string nobody = "\\rNOBODY - 00000";
    std::string rest;
    for (int i = 0; i < 9; ++i) rest += nobody;
    EXPECT_EQ(f.TakeLines().back(), "message ok ok [] HIGH SCORE\\r\\r-> ACE - 00120" + rest);
}

// With both scores 0 nobody is asked for a name, so the writes open the trace. A refused write is
// still traced, and the first refusal must not stop the other nineteen.
TEST(HighScoreUpdate, WritesEveryPlaceThenSaysOnceThatTheStoreFailed) {
    HighScoreFixture f;
    f.platform.SetFailWrites(true);
    CheckHighScores(f.g);
    auto lines = f.TakeLines();
    std::vector<std::string> expected;
    for (int n = 1; n <= 10; ++n) {
        expected.push_back("write HSX " + std::to_string(n) + "P NOBODY");
        expected.push_back("write HSX " + std::to_string(n) + "S 0");
    }
    // Twenty writes, the failure message and the table itself; the fixed indices below rely on
    // this count.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 20), ElementsAreArray(expected));
    EXPECT_EQ(lines[20], "message ok ok [] The high-score table could not be saved.");
    EXPECT_EQ(lines[21].rfind("message ok ok [] HIGH SCORE\\r\\r-> NOBODY - 00000", 0), 0u);
}

TEST(HighScoreUpdate, ASavedTableSaysNothingMore) {
    HighScoreFixture f;
    CheckHighScores(f.g);
    EXPECT_THAT(Matching(f.TakeLines(), "message"), ElementsAre(::testing::StartsWith("message ok ok [] HIGH SCORE")));
}

// A store that takes every write and loses them all when they are committed.
struct LosingStore : StoreService {
    std::string ReadSetting(const std::string&, const std::string&, const std::string&,
                            const std::string& defaultText) override {
        return defaultText;
    }
    // SaveValue reports "Completed" for each of these writes, so only the result of CommitValues
    // can reveal the loss.
    bool WriteSetting(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return true;
    }
    bool CommitSettings() override { return false; }
};

TEST(HighScoreCommit, WritesTakenButNotPutInPlaceAreToldOnce) {
    for (bool clearing : {false, true}) {
        GameFixture f;
        LosingStore store;
        // Only the store is replaced. Dialogs and trace still belong to f.platform, which is why
        // the answer is queued there and the messages are read from f.
        Platform platform = f.platform.Services().With(store);
        Game g(platform);
        if (clearing) {
            f.platform.QueueAnswer({"yes", ""});
            mnuClear_Click(g);
        } else {
            CheckHighScores(g);
        }
        auto messages = Matching(f.TakeLines(), "message");
        ASSERT_EQ(messages.size(), 2u) << clearing;
        // Clearing asks its question first, so the failure comes second; at game over the failure
        // comes before the table.
        EXPECT_EQ(messages[clearing ? 1 : 0], "message ok ok [] The high-score table could not be saved.");
    }
}

// Another copy of the game writes the table while this one waits at a name box.
struct SharedStore : ScriptedPlatform {
    using ScriptedPlatform::ScriptedPlatform;
    Table meanwhile;
    // Runs after the game has decided to ask for a name and before it gets the answer. With two
    // name boxes the same table is simply written twice.
    std::string AskText(const std::string& prompt) override {
        for (std::size_t i = 0; i < meanwhile.size(); ++i) {
            SetStoredSetting("HSX", std::to_string(i + 1) + "P", meanwhile[i].first);
            SetStoredSetting("HSX", std::to_string(i + 1) + "S", meanwhile[i].second);
        }
        return ScriptedPlatform::AskText(prompt);
    }
};

struct MergeCase {
    const char* label;
    Table before, meanwhile;
    // Has to beat the lowest score in `before`; otherwise no name box opens and `meanwhile` is
    // never written.
    int score1, score2;
    std::vector<std::string> after;
};

class HighScoreMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(HighScoreMerge, NewEntriesJoinTheTableAsItIsNow) {
    const MergeCase& c = GetParam();
    std::ostringstream trace;
    SharedStore platform{trace};
    Game g{platform};
    for (std::size_t i = 0; i < c.before.size(); ++i) {
        platform.SetStoredSetting("HSX", std::to_string(i + 1) + "P", c.before[i].first);
        platform.SetStoredSetting("HSX", std::to_string(i + 1) + "S", c.before[i].second);
    }
    platform.meanwhile = c.meanwhile;
    g.gs.Score1 = static_cast<int16>(c.score1);
    g.gs.Score2 = static_cast<int16>(c.score2);
    platform.QueueAnswer({"text", "A1"});
    if (c.score2 > 0) platform.QueueAnswer({"text", "A2"});
    CheckHighScores(g);
    std::vector<std::string> stored;
    // at() throws on a missing key, so a place that was not written fails the test.
    for (int n = 1; n <= 10; ++n)
        stored.push_back(platform.Settings().at({"HSX", std::to_string(n) + "P"}) + "=" +
                         platform.Settings().at({"HSX", std::to_string(n) + "S"}));
    EXPECT_THAT(stored, ElementsAreArray(c.after));
}

// Names all ten places, because a shorter table would leave the old entries below it in the store.
Table Cleared() { return Table(10, {"NOBODY", "0"}); }

// Each result depends on the table being read again after the names are typed. A score of 5
// qualifies against an empty table, yet finds no place once ten scores from 100 to 10 have
// arrived; 15 joins a cleared table without bringing P1 to P9 back.
INSTANTIATE_TEST_SUITE_P(
    Table, HighScoreMerge,
    ::testing::Values(
        MergeCase{"BothCopiesKeepTheirEntries", {}, {{"B", "2500"}}, 3000, 0, Places({"A1=3000", "B=2500"})},
        MergeCase{"AnEqualScoreStoredMeanwhileStaysAhead", {}, {{"B", "3000"}}, 3000, 3000,
                  Places({"B=3000", "A1=3000", "A2=3000"})},
        MergeCase{"AClearMeanwhileIsKept", TensTable(), Cleared(), 15, 0, Places({"A1=15"})},
        MergeCase{"AFullerTableMeanwhileCanPushTheEntryOut", {}, TensTable(), 5, 0,
                  {"P1=100", "P2=90", "P3=80", "P4=70", "P5=60", "P6=50", "P7=40", "P8=30", "P9=20", "P10=10"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HighScoreList, AFreshStoreListsTenUnusedPlaces) {
    HighScoreFixture f;
    mnuHS_Click(f.g);
    std::string expected = "message ok ok [] HighScores:\\r\\n\\r\\n";
    // Scores are listed without padding here, unlike the five digits of the game-over box.
    for (int n = 0; n < 10; ++n) expected += "NOBODY - 0\\r\\n";
    EXPECT_THAT(f.TakeLines(), ElementsAre(expected));
}

TEST(HighScoreList, ShowsTheStoredTextsUnchanged) {
    HighScoreFixture f;
    // "lots" is listed as it stands, though the game-over update would turn it into 0. The empty
    // third place shows the defaults, just as the missing fourth does.
    f.Store({{"<img src=x>", "007"}, {"ODD", "lots"}, {"", ""}});
    mnuHS_Click(f.g);
    auto lines = f.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("message ok ok [] HighScores:\\r\\n\\r\\n<img src=x> - 007\\r\\nODD - lots\\r\\n"
                             "NOBODY - 0\\r\\nNOBODY - 0\\r\\n",
                             0),
              0u);
}

TEST(ClearHighScores, YesResetsEveryPlace) {
    HighScoreFixture f;
    f.Store(TensTable());
    f.platform.QueueAnswer({"yes", ""});
    mnuClear_Click(f.g);
    auto lines = f.TakeLines();
    // The third word of the line records the answer given.
    EXPECT_EQ(lines.front(), "message yesno yes [] Do you want to clear HighScores?");
    EXPECT_EQ(Matching(lines, "write").size(), 20u);
    EXPECT_EQ(lines[1], "write HSX 1P NOBODY");
    EXPECT_EQ(lines[2], "write HSX 1S 0");
    EXPECT_EQ(lines.back(), "write HSX 10S 0");  // and no message after
    EXPECT_THAT(f.Stored(), ElementsAreArray(Places({})));
}

TEST(ClearHighScores, AFailingStoreIsToldOnceAfterTheWrites) {
    HighScoreFixture f;
    f.platform.SetFailWrites(true);
    f.platform.QueueAnswer({"yes", ""});
    mnuClear_Click(f.g);
    auto lines = f.TakeLines();
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[20], "write HSX 10S 0");
    EXPECT_EQ(lines[21], "message ok ok [] The high-score table could not be saved.");
}

TEST(ClearHighScores, NoLeavesTheStoreAlone) {
    HighScoreFixture f;
    f.Store(TensTable());
    f.platform.QueueAnswer({"no", ""});
    mnuClear_Click(f.g);
    // Matching the whole trace against one line also proves that nothing was written.
    EXPECT_THAT(f.TakeLines(), ElementsAre("message yesno no [] Do you want to clear HighScores?"));
    EXPECT_EQ(f.Stored()[9], "P10=10");
}

}  // namespace
}  // namespace kelda::testing
