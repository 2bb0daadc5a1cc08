// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a recording holds of the platform's answers: a game is played on a
// scripted platform standing in for the desktop, through the recording
// layer; its recording must replay to exactly the trace the game had.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "form/Form1.h"
#include "platform/scripted/DirectiveFormat.h"
#include "platform/scripted/RecordingPlatform.h"
#include "platform/scripted/Scenario.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "platform/scripted/StateLine.h"

namespace kelda {
namespace {

// A store that takes some writes and refuses others (a disk that fills up
// in the middle of a batch): `fails` picks them by their number from 0.
// With `loseCommit` it takes every write and then loses them all when they
// are committed (a disk full when the file is replaced).
class PartlyFailingWrites : public StoreService {
public:
    explicit PartlyFailingWrites(ScriptedPlatform& desktop) : desktop_(desktop) {}
    std::function<bool(int)> fails;
    bool loseCommit = false;

    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultText) override {
        return desktop_.ReadSetting(app, section, key, defaultText);
    }
    bool WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& text) override {
        if (!staged_) before_ = desktop_.Settings();
        staged_ = true;
        if (!fails) return desktop_.WriteSetting(app, section, key, text);
        desktop_.SetFailWrites(fails(written_++));
        bool ok = desktop_.WriteSetting(app, section, key, text);
        desktop_.SetFailWrites(false);
        return ok;
    }
    bool CommitSettings() override {
        bool ok = desktop_.CommitSettings();
        if (std::exchange(staged_, false) && loseCommit) {
            desktop_.Settings() = before_;
            return false;
        }
        return ok;
    }

private:
    ScriptedPlatform& desktop_;
    int written_ = 0;
    bool staged_ = false;
    std::map<std::pair<std::string, std::string>, std::string> before_;
};

// The desktop's part is played by a scripted platform whose trace is what
// the replay has to print again.
struct Session {
    std::ostringstream desktopTrace;
    ScriptedPlatform desktop{desktopTrace};
    PartlyFailingWrites store{desktop};
    std::ostringstream file;
    Recorder recorder{file};
    RecordingPlatform platform{desktop.Services().With(store), recorder};
    Game game{platform};
    bool ended = false;

    void Start() {
        recorder.Begin(platform.StoredSettings(), platform.MissingAssets());
        Run("", [](Game& g) { Form_Load(g); });
    }
    void Run(const std::string& line, const std::function<void(Game&)>& handler, bool isTick = false) {
        if (ended) return;
        recorder.HandlerBegins(game);
        try {
            handler(game);
            if (isTick) {
                desktop.Flush();
                desktopTrace << StateLine(game) << '\n';
            }
        } catch (const ProgramEnded&) {
            ended = true;
            desktop.Flush();
            desktopTrace << "end\n";
        }
        recorder.HandlerEnds(game, line, isTick, ended);
    }
    void Click(MenuItem item) {
        Run(std::string("click ") + MenuItemName(item), [item](Game& g) { MenuClick(g, item); });
    }
    void Tick() { Run("tick", [](Game& g) { Timer1_Timer(g); }, true); }
    void Set(const std::string& field, double value) {
        Run("set " + field + " " + RandomText(value), [=](Game& g) { SetStateField(g, field, value); });
    }
    // A table that any score enters.
    void LowTable() {
        for (int n = 1; n <= 10; ++n) desktop.SetStoredSetting("HSX", std::to_string(n) + "S", "-1");
    }
    // Both players out: the next tick asks both names and saves the table
    // (or says that it could not), and Yes plays on.
    void GameOverAndOn(bool saved, const std::string& name1 = "ACE") {
        Click(MenuItem::mnuNewGame);
        Set("Life1", 0);
        Set("Life2", -1);
        Set("Score1", 20);
        desktop.QueueRandom(0.9);
        Answer("ok");  // GAME OVER
        Answer("text", name1);
        Answer("text", "BEE");
        if (!saved) Answer("ok");
        Answer("ok");  // the table
        Answer("yes");
        Tick();
    }
    void ShowTable() {
        Answer("ok");
        Click(MenuItem::mnuHS);
    }
    void Answer(const std::string& kind, const std::string& text = "", int speed = 0) {
        desktop.QueueAnswer(DialogAnswer{kind, text, speed, 0});
    }
    std::string Trace() {
        desktop.Flush();
        return desktopTrace.str();
    }
};

// One game to play. An empty before is allowed and skipped; play runs after start-up.
struct Case {
    const char* name;
    std::function<void(Session&)> before;  // the desktop before start-up
    std::function<void(Session&)> play;
    const char* recorded;                  // a line the recording must hold
};

class Recorded : public ::testing::TestWithParam<Case> {};

TEST_P(Recorded, ReplaysToTheTraceOfTheGameAsPlayed) {
    const Case& c = GetParam();
    Session s;
    if (c.before) c.before(s);
    s.Start();
    c.play(s);
    std::string recording = s.file.str();
    std::string trace, errors;
    EXPECT_EQ(RunScenarioText(recording, trace, errors), 0) << errors;
    EXPECT_EQ(trace, s.Trace()) << recording;
    // The line feed put in front lets the first line match too, and the one behind makes it a
    // whole-line match: "failwrites on" is not found inside a longer line.
    EXPECT_NE(("\n" + recording).find(std::string("\n") + c.recorded + "\n"), std::string::npos) << recording;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Recorded,
    ::testing::Values(
        Case{"SettingsAndMissingFilesAtStartUp",
             [](Session& s) {
                 s.desktop.SetStoredSetting("SPEED", "GS", "40");
                 s.desktop.SetStoredSetting("HSX", "1P", "ACE OF  SPADES");
                 s.desktop.SetMissing("\\FINAL.MID");
             },
             [](Session& s) { s.Click(MenuItem::mnuHS); }, "setting HSX 1P ACE OF  SPADES"},
        Case{"ASettingChangedByAnotherProgram", nullptr,
             [](Session& s) {
                 s.desktop.SetStoredSetting("HSX", "1S", "77");
                 s.Click(MenuItem::mnuHS);
             },
             "setting HSX 1S 77"},
        Case{"SpeedDialogAndAFailedWrite", nullptr,
             [](Session& s) {
                 s.Answer("speed", "", 120);
                 s.Click(MenuItem::mnuGS);
                 s.desktop.SetFailWrites(true);
                 s.Answer("speed", "", 300);
                 s.Click(MenuItem::mnuGS);
                 s.desktop.SetFailWrites(false);
                 s.Answer("ok");  // the value in force: 120, the failed 300 never stored
                 s.Click(MenuItem::mnuGS);
             },
             "failwrites on"},
        Case{"SystemInfoToolThatFailsToStart",
             [](Session& s) {
                 s.desktop.SetRegistryValue("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "/opt/sys info");
                 s.desktop.SetFailStart(true);
             },
             [](Session& s) {
                 s.Answer("sysinfo");
                 s.Answer("ok");
                 s.Answer("ok");
                 s.Click(MenuItem::mnuAbt);
             },
             "registry SOFTWARE\\Microsoft\\Shared+Tools\\MSINFO PATH /opt/sys info"},
        Case{"SystemInfoToolInTheSharedFolder",
             [](Session& s) {
                 s.desktop.SetRegistryValue("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", "/opt");
                 s.desktop.SetExists("/opt\\MSINFO32.EXE");
             },
             [](Session& s) {
                 s.Answer("sysinfo");
                 s.Answer("ok");
                 s.Click(MenuItem::mnuAbt);
             },
             "exists /opt\\MSINFO32.EXE"},
        Case{"GameOverWithANameAndNoToAnotherGame",
             [](Session& s) {
                 // A table that any score enters.
                 for (int n = 1; n <= 10; ++n) s.desktop.SetStoredSetting("HSX", std::to_string(n) + "S", "-1");
             },
             [](Session& s) {
                 s.Click(MenuItem::mnuNewGame);
                 for (double r : {0.25, 0.5, 0.1234567890123456789, 0.999}) s.desktop.QueueRandom(r);
                 s.Answer("ok");  // Next Level!
                 s.Answer("ok");  // GAME OVER
                 s.Answer("text", " ACE ");
                 s.Answer("cancel");
                 s.Answer("ok");
                 s.Answer("no");
                 while (!s.ended) s.Tick();  // until the tanks are dry
             },
             "answer text  ACE "},
        // The store refuses the whole game over: the replay fails the same
        // writes, says the same, and reads back the table as it was.
        Case{"AGameOverThatCannotBeSaved", [](Session& s) { s.LowTable(); },
             [](Session& s) {
                 s.desktop.SetFailWrites(true);
                 s.GameOverAndOn(false);
                 s.desktop.SetFailWrites(false);
                 s.ShowTable();
             },
             "failwrites on"},
        // The store took the writes and then lost them: the replay refuses
        // them, says the same, and reads back the table as it was.
        Case{"AGameOverTakenButNotPutInPlace", [](Session& s) { s.LowTable(); },
             [](Session& s) {
                 s.store.loseCommit = true;
                 s.GameOverAndOn(false);
                 s.store.loseCommit = false;
                 s.ShowTable();
             },
             "failwrites on"},
        // The names went in, the scores did not: the table read back
        // afterwards is the mixture the desktop holds.
        Case{"AGameOverSavedInPart", [](Session& s) { s.LowTable(); },
             [](Session& s) {
                 s.store.fails = [](int n) { return n % 2 == 1; };
                 s.GameOverAndOn(false);
                 s.store.fails = nullptr;
                 s.ShowTable();
             },
             "setting HSX 1P ACE"},
        // Line breaks, backslashes, a '#' and directive words in a stored
        // value and in a pasted name are data, never lines of their own.
        Case{"LineBreaksInAStoredValueAndAPastedName",
             [](Session& s) {
                 s.LowTable();
                 s.desktop.SetStoredSetting("HSX", "3P", "#A\\B\r\nsetting SPEED GS 1\\");
             },
             [](Session& s) {
                 s.GameOverAndOn(true, "P\nclick mnuExit\n#");
                 s.ShowTable();
             },
             "answer text P\\nclick mnuExit\\n#"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Recorder, ChecksTheWholeStateEvery600TicksAndBeforeTheEnd) {
    Session s;
    s.Start();
    s.Click(MenuItem::mnuNewGame);
    s.game.gs.Fuel1 = s.game.gs.Fuel2 = 100;  // no game over on the way
    // Two full rounds of 600 and 50 ticks more, so a third check can come only from the end of the
    // program.
    for (int i = 0; i < 1250; ++i) s.Tick();
    // Taken before the key press, because the last check must describe the state the ending
    // handler found, not what it left.
    std::string before = StateAssignments(s.game);
    s.Run("keypress 27", [](Game& g) { Form_KeyPress(g, 27); });
    ASSERT_TRUE(s.ended);

    std::istringstream in(s.file.str());
    std::vector<std::string> checks;
    long ticks = 0;
    for (std::string line; std::getline(in, line);) {
        if (line == "tick") ++ticks;
        // Keeps the number of ticks read so far and the first 20 characters after "expect ". A
        // check written after the 600th tick line thus begins with "600 ".
        if (line.rfind("expect ", 0) == 0) checks.push_back(std::to_string(ticks) + " " + line.substr(7, 20));
    }
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].substr(0, 4), "600 ");
    EXPECT_EQ(checks[1].substr(0, 5), "1200 ");
    EXPECT_EQ(checks[2], "1250 " + before.substr(0, 20));
    // "keypress 27" and its line feed are 12 characters: the last check stands before the line
    // that ends the program, since nothing is checked after the end.
    EXPECT_EQ(s.file.str().substr(s.file.str().size() - 12), "keypress 27\n");
}

TEST(Recorder, AHandlerThatRunsWhileAnotherWaitsInABoxIsWrittenAfterIt) {
    Session s;
    s.Start();
    s.Click(MenuItem::mnuNewGame);
    // The music ends while the key help is open: its notification runs inside the click.
    s.Run("click mnuKB", [&](Game& g) {
        // The inner Run finishes before the outer one, yet its line has to follow the click's. A
        // scenario cannot place an event inside another, so the replay runs the two in turn.
        s.Run("notify 1", [&](Game&) { s.desktop.PostNotify(MCI_NOTIFY_SUCCESSFUL); });
        MenuClick(g, MenuItem::mnuKB);
    });
    s.Tick();
    std::string recording = s.file.str();
    EXPECT_NE(recording.find("answer ok\nclick mnuKB\nnotify 1\n"), std::string::npos) << recording;
    std::string trace, errors;
    ASSERT_EQ(RunScenarioText(recording, trace, errors), 0) << errors;
    // Just the last state line onwards is compared. The replay runs the notification after the box
    // instead of during it, so the traces may differ in between, but the game must arrive at the
    // same state.
    EXPECT_EQ(trace.substr(trace.rfind("state ")), s.Trace().substr(s.Trace().rfind("state ")));
}

TEST(Recorder, RandomTextReadsBackAsTheSameDouble) {
    // Thirds and tenths have no exact binary form, and 1e-300 needs some 300 zeros when written
    // without an exponent.
    for (double v : {0.0, 0.5, 0.1, 1.0 / 3.0, 0.99999999999999989, 1e-300, 0x1.0p-53}) {
        std::string text = RandomText(v);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // Compared for equality, not nearness: one wrong last bit would already be another random
        // number.
        EXPECT_EQ(std::stod(text), v) << text;
    }
}

}  // namespace
}  // namespace kelda
