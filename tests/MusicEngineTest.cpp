// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The looping background music: the commands it sends, its restart on the
// end notification, and silence when the music cannot play.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "audio/MusicEngine.h"

namespace kelda::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first close runs before any path is known, the second clears a device left under this path,
// and then the file is opened and played. "notify" asks for a message when the piece ends, which
// the hook is there to receive.
TEST(Music, StartUpClosesTwiceThenOpensAndPlaysTheShortPathThenHooks) {
    GameFixture f;
    Form_Load(f.g);
    auto lines = f.TakeLines();
    EXPECT_THAT(Matching(lines, "mci"), ElementsAre("mci close ",  // nothing known yet
                                                    "mci close APP\\FINAL.MID",
                                                    "mci open APP\\FINAL.MID type sequencer",
                                                    "mci play APP\\FINAL.MID from 0 notify"));
    // The hook goes in after the play command, and only once.
    auto play = std::find(lines.begin(), lines.end(), "mci play APP\\FINAL.MID from 0 notify");
    // Searches from the play command onwards, so a hook set earlier would be absent from this
    // range and fail the test.
    EXPECT_THAT(Matching({play, lines.end()}, "hook"), ElementsAre("hook"));
    EXPECT_THAT(Matching(lines, "unhook"), IsEmpty());
    // MusicOpen holds -1 while the piece plays and 0 when it does not.
    EXPECT_EQ(f.g.music.MusicOpen, -1);
}

// Records every message that reaches the main window's own procedure.
struct RecordingProcedure : WindowProcedure {
    std::vector<std::pair<unsigned, std::uintptr_t>> seen;
    long HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) override {
        seen.emplace_back(message, wParam);
        // An arbitrary value that the test expects back from the music's handler, proving that the
        // window's own result is returned.
        return 7;
    }
};

// A restart needs both the notify message and the successful code. The last row pairs that same
// code with another message, so a check of wParam alone would fail. The restart is a bare play
// from 0, with no new close or open.
TEST(Music, OnlyTheEndOfThePieceRestartsItAndEveryMessageIsPassedOn) {
    struct Case {
        unsigned message;
        std::uintptr_t wParam;
        std::vector<std::string> commands;
    } cases[] = {
        {MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, {"mci play APP\\FINAL.MID from 0 notify"}},
        {MM_MCINOTIFY, MCI_NOTIFY_SUPERSEDED, {}},
        {MM_MCINOTIFY, MCI_NOTIFY_ABORTED, {}},
        {MM_MCINOTIFY, MCI_NOTIFY_FAILURE, {}},
        {0x0100 /* a key-down message */, MCI_NOTIFY_SUCCESSFUL, {}},
    };
    // Each case gets its own game, so commands from one cannot show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "message " << c.message << " wParam " << c.wParam);
        GameFixture f;
        RecordingProcedure window;
        // Set before loading, because loading installs the hook that passes messages on to this
        // procedure.
        f.platform.SetWindowProc(&window);
        Form_Load(f.g);
        f.TakeLines();
        EXPECT_EQ(f.g.music.HandleMessage(c.message, c.wParam, 0), 7);
        EXPECT_EQ(Matching(f.TakeLines(), "mci"), c.commands);
        // The notification that restarts the piece is passed on too, not swallowed.
        EXPECT_THAT(window.seen, ElementsAre(std::make_pair(c.message, c.wParam)));
    }
}

TEST(Music, AMissingFileLeavesTheGameSilentAndRunning) {
    GameFixture f;
    // Has to come before the start, since loading is when the file is opened.
    f.platform.SetMissing("\\FINAL.MID");
    f.StartRunning();
    // An end notification while nothing is open must not lead to a play command. The tick after it
    // shows that the game carries on.
    f.platform.PostNotify(MCI_NOTIFY_SUCCESSFUL);
    Timer1_Timer(f.g);
    auto lines = f.TakeLines();
    EXPECT_THAT(Matching(lines, "mci play"), IsEmpty());
    EXPECT_THAT(Matching(lines, "message"), IsEmpty());
    EXPECT_EQ(f.s.Ticks, 1);
    EXPECT_EQ(f.g.music.MusicOpen, 0);
}

// A game installed under a folder longer than the old 67-character buffer.
struct LongFolderPlatform : ScriptedPlatform {
    using ScriptedPlatform::ScriptedPlatform;
    std::string AppFolder() override { return "APP\\Users\\a-player-with-a-rather-long-name\\Games\\KELDA-the-shooter"; }
};

TEST(Music, PlaysFromAFolderLongerThanTheOldShortPathBuffer) {
    std::ostringstream trace;
    LongFolderPlatform platform(trace);
    Game g(platform);
    const std::string path = platform.AppFolder() + "\\FINAL.MID";
    // Keeps the test meaningful: if the folder above were shortened, this would fail instead of
    // letting the check below pass for a path that fits the old buffer.
    ASSERT_GT(path.size(), 66u);
    Form_Load(g);
    // Matching through to the end of the line proves that the path was neither cut short nor
    // altered.
    EXPECT_NE(trace.str().find("mci play " + path + " from 0 notify\n"), std::string::npos) << trace.str();
    EXPECT_EQ(g.music.MusicOpen, -1);
}

// A sequencer that opens the file but will not play it.
struct PlayFailsPlatform : ScriptedPlatform {
    using ScriptedPlatform::ScriptedPlatform;
    // Calls the base first so the command still reaches the trace, then replaces the result. Any
    // nonzero result from this call means an error.
    long mciSendStringA(const std::string& command, bool withCallback) override {
        long result = ScriptedPlatform::mciSendStringA(command, withCallback);
        return command.rfind("play ", 0) == 0 ? 277 : result;
    }
};

// The open succeeded although the play did not, so the device still has to be closed at the end,
// even with the flag at 0.
TEST(Music, AFailedPlayLeavesTheDeviceMarkedClosedButShutdownStillClosesIt) {
    std::ostringstream trace;
    PlayFailsPlatform platform(trace);
    Game g(platform);
    Form_Load(g);
    EXPECT_EQ(g.music.MusicOpen, 0);
    trace.str("");
    // The scripted platform ends the program by throwing, so the exception is the normal way out
    // of unloading. The trace must then begin with the close, followed by the unhook.
    EXPECT_THROW(Form_Unload(g), ProgramEnded);
    EXPECT_EQ(trace.str().rfind("mci close APP\\FINAL.MID\nunhook\n", 0), 0u) << trace.str();
}

}  // namespace
}  // namespace kelda::testing
