// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system-independent services both platforms share: the window procedure
// chain, the media control layer and the registry's key handles.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/services/MediaControl.h"
#include "platform/services/Registry.h"
#include "platform/services/WindowProcedures.h"

namespace kelda {
namespace {

// --- Window procedures ---------------------------------------------------------

struct CountingProcedure : WindowProcedure {
    // Answers 7, where the chain's own procedure answers 0, so the result alone tells which of
    // them handled a message.
    long HandleMessage(unsigned message, std::uintptr_t, std::intptr_t) override {
        seen.push_back(message);
        return 7;
    }
    std::vector<unsigned> seen;
};

TEST(WindowProcedureChain, AHookSeesMessagesUntilTheOldProcedureIsPutBack) {
    WindowProcedures chain;
    CountingProcedure hook;
    EXPECT_EQ(chain.Deliver(1, 0, 0), 0);  // the own procedure handles it by doing nothing
    // Set returns the procedure it replaces. The hook's owner needs that pointer both to pass
    // messages on and to put the old procedure back.
    WindowProcedure* own = chain.Set(&hook);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(chain.Hooked());
    EXPECT_EQ(chain.Deliver(2, 0, 0), 7);
    // Call goes straight to the procedure it is given and bypasses the hook, so passing a message
    // on from a hook does not lead back into it.
    EXPECT_EQ(chain.Call(own, 3, 0, 0), 0);      // passed on to the procedure before the hook
    EXPECT_EQ(chain.Call(nullptr, 4, 0, 0), 0);  // none stands for the own one
    EXPECT_EQ(chain.Set(own), &hook);
    EXPECT_FALSE(chain.Hooked());
    EXPECT_EQ(chain.Deliver(5, 0, 0), 0);
    chain.Set(&hook);
    chain.Set(nullptr);  // none puts the own one back too
    EXPECT_FALSE(chain.Hooked());
    // Message 1 came before the hook and 5 after its removal, while 3 and 4 went past it through
    // Call, which leaves only 2.
    EXPECT_EQ(hook.seen, std::vector<unsigned>{2});
}

// --- Media control -------------------------------------------------------------

// Records what the layer asks of its back end; files named BAD load as no MIDI.
struct FakeSequencer : Sequencer {
    bool FileExists(const std::string& device) override { return files.count(device) != 0; }
    long Open(const std::string& device) override {
        // Recorded before the outcome is known, so a refused open appears in the list too.
        calls.push_back("open " + device);
        return device.find("BAD") != std::string::npos ? MCIERR_INVALID_FILE : 0;
    }
    long Play(const std::string& device, bool notify) override {
        calls.push_back("play " + device + (notify ? " notify" : ""));
        return 0;
    }
    // Stop names no device, so the layer above has to remember which piece is playing.
    void Stop() override { calls.push_back("stop"); }
    void Close(const std::string& device) override { calls.push_back("close " + device); }

    // BAD.MID is listed because the layer asks for the file first; a name not in this set would
    // fail before Open is reached.
    std::set<std::string> files{"/a b/FINAL.MID", "/x/OTHER.MID", "/x/BAD.MID"};
    std::vector<std::string> calls;
};

// The device is whatever stands between the verb and a known tail, not the text up to the first
// blank. In "open /home/a b/FINAL.MID type sequencer" that leaves "/home/a b/FINAL.MID". For play,
// "from 0" is accepted but not reported; only "notify" sets the flag.
TEST(MediaControlCommands, DeviceNamesMayHoldBlanksAndPlayTakesEitherTail) {
    struct Case {
        const char* text;
        MciCommand::Verb verb;
        const char* device;
        bool notify;
    } cases[] = {
        {"open /home/a b/FINAL.MID type sequencer", MciCommand::Verb::Open, "/home/a b/FINAL.MID", false},
        {"play /home/a b/FINAL.MID from 0 notify", MciCommand::Verb::Play, "/home/a b/FINAL.MID", true},
        {"play /home/a b/FINAL.MID from 0", MciCommand::Verb::Play, "/home/a b/FINAL.MID", false},
        {"play /home/a b/FINAL.MID notify", MciCommand::Verb::Play, "/home/a b/FINAL.MID", true},
        {"close /home/a b/FINAL.MID", MciCommand::Verb::Close, "/home/a b/FINAL.MID", false},
        {"close ", MciCommand::Verb::Close, "", false},
        {"open  type sequencer", MciCommand::Verb::Open, "", false},
    };
    for (const auto& c : cases) {
        auto parsed = ParseMciCommand(c.text);
        // Must be an ASSERT, since the result is dereferenced in the checks that follow.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->verb, c.verb) << c.text;
        EXPECT_EQ(parsed->device, c.device) << c.text;
        EXPECT_EQ(parsed->notify, c.notify) << c.text;
    }
    // An open needs its type tail, close needs the blank after the verb, stop is not a known verb,
    // and verbs are matched in lower case only.
    for (const char* text : {"open /x/FINAL.MID", "close", "stop /x/FINAL.MID", "", "OPEN /x type sequencer"})
        EXPECT_FALSE(ParseMciCommand(text)) << text;
}

TEST(MediaControlCommands, AnswerWithTheErrorTableAndReachTheBackEndOnlyForDevicesInTheRightState) {
    FakeSequencer sequencer;
    MediaControl mci(sequencer);
    const std::string music = "/a b/FINAL.MID";
    // The commands run in this order on one MediaControl, and each result depends on the state the
    // earlier ones left. Play and close fail before the open, for example, and the same close
    // works once and then fails. Moving a line changes what it should return.
    struct Case {
        std::string command;
        long result;
    } cases[] = {
        {"seek " + music + " to start", MCIERR_UNRECOGNIZED_COMMAND},
        {"open  type sequencer", MCIERR_FILE_NOT_FOUND},  // the short path of a missing file
        {"open /x/GONE.MID type sequencer", MCIERR_FILE_NOT_FOUND},
        {"open /x/BAD.MID type sequencer", MCIERR_INVALID_FILE},
        {"play /x/BAD.MID from 0 notify", MCIERR_INVALID_DEVICE_NAME},  // a failed open leaves it closed
        {"play " + music + " from 0 notify", MCIERR_INVALID_DEVICE_NAME},
        {"close " + music, MCIERR_INVALID_DEVICE_NAME},
        {"close ", MCIERR_INVALID_DEVICE_NAME},
        {"open " + music + " type sequencer", 0},
        {"open " + music + " type sequencer", MCIERR_DEVICE_OPEN},
        {"play " + music + " from 0 notify", 0},
        {"close " + music, 0},
        {"close " + music, MCIERR_INVALID_DEVICE_NAME},
    };
    for (const Case& c : cases) EXPECT_EQ(mci.Send(c.command, true), c.result) << c.command;
    // Four of the thirteen commands reach the back end, making five calls, because closing the
    // piece that plays stops it first. The refused ones, such as the second open, leave no call.
    EXPECT_EQ(sequencer.calls, (std::vector<std::string>{"open /x/BAD.MID", "open " + music,
                                                         "play " + music + " notify", "stop", "close " + music}));
}

TEST(MediaControlCommands, NotifiesOnlyWithACallbackAndStopsOnlyThePieceThatPlays) {
    FakeSequencer sequencer;
    MediaControl mci(sequencer);
    ASSERT_EQ(mci.Send("open /a b/FINAL.MID type sequencer", true), 0);
    ASSERT_EQ(mci.Send("open /x/OTHER.MID type sequencer", true), 0);
    // The command asks for notify, but the false argument says there is no callback, so the back
    // end is told to play without it.
    ASSERT_EQ(mci.Send("play /a b/FINAL.MID from 0 notify", false), 0);  // no window to tell
    // Both devices stay open, but from here on this one counts as the piece that plays.
    ASSERT_EQ(mci.Send("play /x/OTHER.MID from 0", true), 0);
    // Closing the earlier piece must not send a stop, as that would silence the other one.
    ASSERT_EQ(mci.Send("close /a b/FINAL.MID", true), 0);  // no longer the one playing
    ASSERT_EQ(mci.Send("close /x/OTHER.MID", true), 0);
    EXPECT_EQ(sequencer.calls,
              (std::vector<std::string>{"open /a b/FINAL.MID", "open /x/OTHER.MID", "play /a b/FINAL.MID",
                                        "play /x/OTHER.MID", "close /a b/FINAL.MID", "stop",
                                        "close /x/OTHER.MID"}));
}

// --- Registry --------------------------------------------------------------------

struct FakeStore : RegistryStore {
    std::optional<RegistryValues> ReadKey(RegistryRoot root, const std::string& keyPath) override {
        // Checked inside the fake to show that the root reaches the store unchanged.
        EXPECT_EQ(root, RegistryRoot::HKEY_LOCAL_MACHINE);
        // The comparison ignores case, so software\TOOL finds this key. For other paths the empty
        // result is what makes the open report ERROR_FILE_NOT_FOUND.
        if (!SameRegistryName(keyPath, "SOFTWARE\\Tool")) return std::nullopt;
        // Fits and Long lie on either side of the 8-byte buffer used below: 7 characters and the
        // closing zero take 8 bytes, 8 characters would take 9.
        return RegistryValues{{"Path", "/bin/t"}, {"Twice", "first"}, {"TWICE", "second"},
                              {"Fits", std::string(7, 'y')}, {"Long", std::string(8, 'x')}};
    }
};

TEST(RegistryKeyHandles, ReadValuesByNameInAnyCaseWithinTheBuffer) {
    FakeStore store;
    RegistryKeys registry(store);
    // Starts at neither 0 nor a real handle, so the 0 found after the failed open must have been
    // written by it.
    RegistryKey key = -1;
    EXPECT_EQ(registry.RegOpenKeyExA(RegistryRoot::HKEY_LOCAL_MACHINE, "software\\NONE", key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, 0);
    ASSERT_EQ(registry.RegOpenKeyExA(RegistryRoot::HKEY_LOCAL_MACHINE, "software\\TOOL", key), ERROR_SUCCESS);
    ASSERT_NE(key, 0);

    struct Case {
        const char* name;
        long result;
        std::string text;
        unsigned size;
    } cases[] = {
        {"PATH", ERROR_SUCCESS, "/bin/t", 7},
        {"twice", ERROR_SUCCESS, "second", 7},  // the last of a name given twice
        {"Fits", ERROR_SUCCESS, std::string(7, 'y'), 8},
        {"Long", ERROR_MORE_DATA, "", 9},  // the size it needs, nothing copied
        {"Gone", ERROR_FILE_NOT_FOUND, "", 8},
    };
    for (const Case& c : cases) {
        // The filler shows whether anything was written: after a failed query all eight marks must
        // still be there.
        std::vector<char> buffer(8, '#');
        // The size goes in as the room available and comes back as the bytes needed, closing zero
        // included, so it is set afresh for each case. For /bin/t that is 6 + 1 = 7.
        unsigned type = 0, size = 8;
        EXPECT_EQ(registry.RegQueryValueExA(key, c.name, type, buffer, size), c.result) << c.name;
        // Checked for failures too: a value that is too long reports 9, while an unknown name
        // leaves the 8 as it was.
        EXPECT_EQ(size, c.size) << c.name;
        if (c.result != ERROR_SUCCESS) {
            EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "########") << c.name;
            continue;
        }
        EXPECT_EQ(type, REG_SZ);
        // The returned size counts the closing zero, so the text is one shorter; the next line
        // checks that zero.
        EXPECT_EQ(std::string(buffer.data(), size - 1), c.text) << c.name;
        EXPECT_EQ(buffer[size - 1], '\0') << c.name;
    }
    EXPECT_EQ(registry.RegCloseKey(key), ERROR_SUCCESS);
}

TEST(RegistryKeyHandles, QueryAndCloseRefuseKeysNotOpen) {
    FakeStore store;
    RegistryKeys registry(store);
    RegistryKey key = 0;
    ASSERT_EQ(registry.RegOpenKeyExA(RegistryRoot::HKEY_LOCAL_MACHINE, "SOFTWARE\\Tool", key), ERROR_SUCCESS);
    ASSERT_EQ(registry.RegCloseKey(key), ERROR_SUCCESS);
    std::vector<char> buffer(64, '\0');
    unsigned type = 0, size = 64;
    // Three handles that must be refused: one opened and already closed, the 0 that a failed open
    // gives, and a number that was not taken from an open.
    for (RegistryKey k : {key, 0, 7}) {
        EXPECT_EQ(registry.RegQueryValueExA(k, "Path", type, buffer, size), ERROR_INVALID_HANDLE) << k;
        EXPECT_EQ(registry.RegCloseKey(k), ERROR_INVALID_HANDLE) << k;
    }
}

}  // namespace
}  // namespace kelda
