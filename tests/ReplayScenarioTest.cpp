// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// kelda-replay's reading of a scenario: where start-up runs, what happens
// after the program has ended, which lines are faults (exit 2, one message
// naming the line) and what an expect line checks (exit 3).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>

#include "platform/scripted/Scenario.h"
#include "platform/scripted/ScenarioText.h"

namespace kelda {
namespace {

struct Outcome {
    int status;
    std::string trace, errors;
};

Outcome Replay(const std::string& scenario) {
    Outcome run;
    run.status = RunScenarioText(scenario, run.trace, run.errors);
    return run;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct Fault {
    const char* name;
    const char* scenario;
    int line;
};

class ReplayFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(ReplayFaults, ExitWithStatus2AndOneMessageNamingTheLine) {
    const Fault& f = GetParam();
    Outcome run = Replay(f.scenario);
    EXPECT_EQ(run.status, 2);
    std::string prefix = "kelda-replay: line " + std::to_string(f.line) + ": ";
    EXPECT_EQ(run.errors.rfind(prefix, 0), 0u) << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayFaults,
    ::testing::Values(
        // Comments and empty lines count in the numbering.
        Fault{"UnknownDirective", "# a comment\n\nbogus\n", 3},
        Fault{"RandomOfOne", "random 0.5 1\n", 1},
        Fault{"FractionIntoAnIntegerField", "set Plane1X 2.5\n", 1},
        Fault{"FarOutsideSixteenBits", "set Plane1X 1e30\n", 1},
        Fault{"NegativeTickCount", "tick\ntick -1\n", 2},
        Fault{"NegativeNotification", "notify -1\n", 1},
        Fault{"SpeedBeyondTheDialog", "answer speed 100000\n", 1},
        // A number is the whole word, never the start of one.
        Fault{"RandomWithTrailingJunk", "random 0.25 0.5x\n", 1},
        Fault{"SetWithTrailingJunk", "set Fuel1 3abc\n", 1},
        Fault{"CodeWithTrailingJunk", "keydown 37x\n", 1},
        // A wrong answer is named by the line that queued it.
        Fault{"YesToAnOkBox", "answer yes\nclick mnuKB\n", 1},
        Fault{"OkToTheInputBox",
              "click mnupause\nset Score1 5\nset Life1 0\nset Life2 0\nanswer ok\nanswer ok\ntick\n", 6},
        Fault{"TextToTheSpeedDialog", "answer text 5\nclick mnuGS\n", 1},
        // After the end lines are still read for errors.
        Fault{"BadLineAfterTheEnd", "click mnuExit\ntick\nbogus\n", 3},
        Fault{"ExpectWithoutItsValue", "expect Ticks=0 Score1\n", 1},
        Fault{"ExpectOfNoSuchField", "click mnuExit\nexpect Tick=0\n", 2},
        // A file that ends inside a line was cut off, whatever the line holds.
        Fault{"LastLineCutOff", "tick\n# comment\nstate", 3}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST(ReplayScenario, ALineOfBlanksIsSkippedLikeAnEmptyOne) {
    Outcome blank = Replay("  \n\t\nstate\n");
    Outcome plain = Replay("state\n");
    EXPECT_EQ(blank.status, 0) << blank.errors;
    EXPECT_EQ(blank.trace, plain.trace);
}

TEST(ReplayScenario, StartUpRunsJustBeforeTheFirstDirectiveThatActs) {
    // The setting and the answer are in place when start-up and the box need
    // them; the set comes after start-up's new game and so is kept.
    Outcome run = Replay("setting SPEED GS 250\nanswer ok\nset Plane1X 10\nclick mnuKB\nstate\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.trace.rfind("timer off\ninterval 250\n", 0), 0u) << run.trace;
    EXPECT_NE(run.trace.find("message ok,info ok [KELDA] [Controls]"), std::string::npos);
    EXPECT_NE(run.trace.find("state Plane1X=10 "), std::string::npos);

    // With no such directive start-up runs at the end.
    Outcome setupOnly = Replay("setting SPEED GS 250\n");
    EXPECT_EQ(setupOnly.trace.rfind("timer off\ninterval 250\n", 0), 0u) << setupOnly.trace;
}

TEST(ReplayScenario, TicksWithTheTimerOffCostNothingHoweverMany) {
    // At the title screen the timer is off: the largest count returns at once.
    Outcome run = Replay("tick 9223372036854775807\nstate\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.trace, Replay("state\n").trace);
}

TEST(ReplayScenario, AfterTheEndNothingRunsOrPrints) {
    Outcome run = Replay("click mnuExit\nclick mnupause\ntick 3\nstate\nnotify 1\nkeypress 27\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(EndsWith(run.trace, "close\nmci close APP\\FINAL.MID\nunhook\nyield 10001\nend\n")) << run.trace;
}

TEST(ReplayScenario, ExpectComparesTheValueTextsOfTheStateLineAndPrintsNothing) {
    Outcome plain = Replay("click mnuNewGame\ntick 2\n");
    Outcome checked = Replay(
        "click mnuNewGame\ntick 2\n"
        "expect Ticks=2 Fuel1=6.98 Timer1.Enabled=1 Timer1.Interval=1 mnupause.Caption=Pause Ticks=2\n");
    EXPECT_EQ(checked.status, 0) << checked.errors;
    EXPECT_EQ(checked.trace, plain.trace);

    // The first difference stops the run; "6.980" is not the text "6.98".
    Outcome differs = Replay("click mnuNewGame\ntick 2\nexpect Ticks=2 Fuel1=6.980 Score1=7\nstate\n");
    EXPECT_EQ(differs.status, 3);
    EXPECT_EQ(differs.errors, "kelda-replay: line 3: Fuel1 is 6.98, expected 6.980\n");
    EXPECT_EQ(differs.trace, plain.trace);
}

TEST(ReplayScenario, ExpectStartsTheProgram) {
    Outcome first = Replay("setting SPEED GS 40\nexpect Timer1.Enabled=0 Timer1.Interval=40 Ticks=0\n");
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.trace.rfind("timer off\ninterval 40\n", 0), 0u) << first.trace;
}

// A game that ended earlier than recorded never passes the checks after its
// end, however it ended, and whatever they say.
struct EndedEarly {
    const char* name;
    const char* scenario;
    int line;
};

class ExpectAfterTheEnd : public ::testing::TestWithParam<EndedEarly> {};

TEST_P(ExpectAfterTheEnd, FailsWithStatus3) {
    const EndedEarly& e = GetParam();
    Outcome run = Replay(e.scenario);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.errors, "kelda-replay: line " + std::to_string(e.line) + ": the program has already ended\n");
    EXPECT_TRUE(EndsWith(run.trace, "end\n")) << run.trace;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ExpectAfterTheEnd,
    ::testing::Values(EndedEarly{"Closed", "click mnuExit\ntick\nexpect Ticks=0\n", 3},
                      EndedEarly{"InsideATickCount", "click mnuNewGame\nrandom 0.9\nset Life1 0\nset Life2 -1\n"
                                                     "answer ok\nanswer ok\nanswer no\ntick 50\nexpect Ticks=1\n", 9},
                      EndedEarly{"PictureThatCannotBeLoaded", "missing \\KELDA.gif\nstate\nexpect Ticks=0\n", 3}),
    [](const ::testing::TestParamInfo<EndedEarly>& info) { return std::string(info.param.name); });

// Input without a line feed, as /dev/zero gives it (up to `size`, then the
// end); counts what the reader took.
class NoLineFeeds : public std::streambuf {
public:
    explicit NoLineFeeds(std::size_t size) : left_(size) { std::fill(std::begin(chunk_), std::end(chunk_), 'x'); }
    std::size_t taken = 0;

protected:
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        std::size_t n = std::min(left_, sizeof chunk_);
        left_ -= n;
        taken += n;
        setg(chunk_, chunk_, chunk_ + n);
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    std::size_t left_;
    char chunk_[4096];
};

TEST(ReplayScenario, ALineLongerThan1MiBIsRefusedBeforeMoreIsRead) {
    NoLineFeeds endless(std::size_t{64} << 20);
    std::istream in(&endless);
    std::ostringstream trace, errors;
    EXPECT_EQ(RunScenario(in, trace, errors), 2);
    EXPECT_EQ(errors.str(), "kelda-replay: line 1: the line is longer than 1 MiB\n");
    EXPECT_LE(endless.taken, (std::size_t{1} << 20) + 4096);

    // 1 MiB itself is allowed.
    Outcome longest = Replay("#" + std::string((1 << 20) - 1, 'x') + "\nstate\n");
    EXPECT_EQ(longest.status, 0) << longest.errors;
}

TEST(ScenarioText, ReadsTheThreeEscapesAndLeavesEveryOtherBackslash) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\\\\b", "a\\b"},  {"\\r\\n", "\r\n"}, {"\\\\n", "\\n"},
        {"\\x\\", "\\x\\"}, {"\\", "\\"},       {"plain", "plain"},
    };
    for (const auto& [written, read] : cases) EXPECT_EQ(UnescapeScenarioText(written), read) << written;

    for (const char* text : {"P\nclick mnuExit\n#", "\\n\r\\", "C:\\KELDA\\", "\\\\r"}) {
        std::string line = EscapeScenarioText(text);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_EQ(UnescapeScenarioText(line), text) << line;
    }
}

TEST(ReplayScenario, TheTextOfASettingAndOfATypedNameIsReadWithItsEscapes) {
    Outcome run = Replay(
        "setting HSX 1P A\\\\B\\r\\nclick mnuExit\\x\n"
        "answer ok\nclick mnuHS\n"
        "click mnuNewGame\nset Life1 0\nset Life2 0\nset Playing 0\nset Score1 20\nrandom 0.9\n"
        "answer ok\nanswer text #\\n\\\\\nanswer ok\nanswer no\ntick\n");
    EXPECT_NE(run.trace.find("message ok ok [] HighScores:\\r\\n\\r\\nA\\B\\r\\nclick mnuExit\\x - 0\\r\\n"),
              std::string::npos)
        << run.trace;
    EXPECT_NE(run.trace.find("ask ok [INPUT NAME Player 1:] #\\n\\\n"), std::string::npos) << run.trace;
}

}  // namespace
}  // namespace kelda
