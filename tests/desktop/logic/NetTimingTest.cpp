// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The timing logs of network play: what the log writes reads back, a line
// it never writes is refused, and a host's and a joiner's logs pair up into
// the right delays (a key to the first tick after its arrival, a frame to
// the host's tick of the same number, live ticks only).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/logic/NetTimingFigures.h"
#include "platform/desktop/logic/NetTimingLog.h"

namespace kelda::qt {
namespace {

using Delays = std::vector<std::int64_t>;

NetTimingRecord Log(const std::string& text) {
    std::istringstream in(text);
    return ReadNetTiming(in);
}

TEST(NetTiming, WhatTheLogWritesReadsBack) {
    std::string folder = (std::filesystem::temp_directory_path() / "kelda-net-timing-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/log";
    std::int64_t began = 0;
    {
        NetTimingLog log(path);
        ASSERT_TRUE(log.On());
        log.Key(true, 4);
        log.Joined();
        began = NetTimingLog::NowUs();
        log.Tick(7, began);
        log.Key(false, 0);
        log.Frame(7, 1234567890123ULL, 42);
    }
    std::ifstream file(path);
    const NetTimingRecord record = ReadNetTiming(file);
    std::filesystem::remove_all(folder);

    ASSERT_EQ(record.keys.size(), 2U);
    EXPECT_TRUE(record.keys[0].down);
    EXPECT_EQ(record.keys[0].key, 4);
    EXPECT_FALSE(record.keys[1].down);
    EXPECT_EQ(record.ticks, (std::vector<NetTimingTick>{{7, began}}));
    ASSERT_EQ(record.frames.size(), 1U);
    EXPECT_EQ(record.frames[0].bytesIn, 1234567890123ULL);
    EXPECT_EQ(record.frames[0].bytesOut, 42U);
    ASSERT_TRUE(record.joinedUs);
    // One clock throughout, and in order.
    EXPECT_LE(record.clockMonoUs, record.keys[0].us);
    EXPECT_LE(record.keys[0].us, *record.joinedUs);
    EXPECT_LE(*record.joinedUs, began);
    EXPECT_LE(began, record.keys[1].us);
    EXPECT_LE(record.keys[1].us, record.frames[0].us);
    // The wall clock beside it: a conversion lands near the monotonic time.
    EXPECT_EQ(record.MonoFromReal(record.clockRealUs), record.clockMonoUs);
}

TEST(NetTiming, NoFileNamedIsOff) {
    NetTimingLog log("");
    EXPECT_FALSE(log.On());
    log.Key(true, 1);  // nothing to write to, and no fault
    log.Tick(1, 0);
    const auto missing = std::filesystem::temp_directory_path() / "kelda-net-timing-no-such-folder" / "log";
    EXPECT_FALSE(NetTimingLog(missing.string()).On());
}

TEST(NetTiming, LinesTheLogNeverWritesAreRefused) {
    const std::string clock = "clock 10 20\n";
    const std::vector<std::string> bad = {
        "",                                   // no clock line
        "tick 1 5\n" + clock,                 // the clock not first
        clock + clock,                        // two clocks
        clock + "tick 1\n",                   // a field missing
        clock + "tick 1 5 6\n",               // one too many
        clock + "tick one 5\n",               // not a number
        clock + "key sideways 1 5\n",         // an edge neither down nor up
        clock + "frame 1 5 6\n",              // no bytes sent
        clock + "tick 2 5\ntick 2 6\n",       // a tick counted twice
        clock + "tick 2 6\ntick 3 5\n",       // a tick begun before the last
        clock + "joined 5\njoined 6\n",       // a second joiner
        clock + "live 5\n",                   // no line of the log
    };
    for (const std::string& text : bad) EXPECT_THROW(Log(text), NetTimingError) << text;
    EXPECT_NO_THROW(Log(clock + "tick 1 5\ntick 2 5\n"));  // two ticks in one microsecond
}

// A host that ticks every 10 us from 100 and received the joiner's edges
// 5 us after they were sent (the joiner's log holds the sending).
struct KeyCase {
    const char* what;
    std::string sent, received;
    std::int64_t from, to;
    Delays delays;
};

class KeyToTick : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyToTick, PairsEachKeyDownWithTheFirstTickAfterItArrived) {
    const KeyCase& c = GetParam();
    std::string ticks;
    for (int n = 0; n < 10; ++n) ticks += "tick " + std::to_string(n + 1) + " " + std::to_string(100 + n * 10) + "\n";
    const NetTimingRecord joiner = Log("clock 0 0\n" + c.sent);
    const NetTimingRecord host = Log("clock 0 0\n" + ticks + c.received);
    EXPECT_EQ(KeyToTickUs(joiner, host, c.from, c.to), c.delays);
}

INSTANTIATE_TEST_SUITE_P(
    NetTiming, KeyToTick,
    testing::Values(
        KeyCase{"arrived between ticks", "key down 1 103\n", "key down 1 108\n", 0, 1000, {7}},
        KeyCase{"arrived as a tick began: that tick", "key down 1 105\n", "key down 1 110\n", 0, 1000, {5}},
        KeyCase{"arrived just after a tick: the next", "key down 1 106\n", "key down 1 111\n", 0, 1000, {14}},
        KeyCase{"before the first tick", "key down 0 20\n", "key down 0 25\n", 0, 1000, {80}},
        KeyCase{"ups and the pause key are no key-downs",
                "key down 2 103\nkey up 2 123\nkey down 5 133\nkey up 5 134\n",
                "key down 2 108\nkey up 2 128\nkey down 5 138\nkey up 5 139\n", 0, 1000, {7}},
        KeyCase{"only the keys sent within the play measured",
                "key down 1 103\nkey up 1 113\nkey down 1 123\nkey up 1 133\n",
                "key down 1 108\nkey up 1 118\nkey down 1 128\nkey up 1 138\n", 110, 130, {7}},
        KeyCase{"no tick after it: none", "key down 1 195\n", "key down 1 200\n", 0, 1000, {}},
        KeyCase{"sent but not yet received: none", "key down 1 103\nkey down 2 104\n", "key down 1 108\n", 0, 1000,
                {7}}),
    [](const testing::TestParamInfo<KeyCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(NetTiming, LogsThatDisagreeOnTheKeysAreRefused) {
    const NetTimingRecord sent = Log("clock 0 0\nkey down 1 10\nkey up 1 20\n");
    for (const char* received : {"key down 2 15\n", "key up 1 15\n", "key down 1 15\nkey up 1 25\nkey down 1 30\n"})
        EXPECT_THROW(KeyToTickUs(sent, Log(std::string("clock 0 0\n") + received), 0, 1000), NetTimingError)
            << received;
}

// The host joined by the joiner at 150, after ticks 1-5; the joiner caught
// up on those, then followed live.
const char* const kHost =
    "clock 0 0\ntick 1 100\ntick 2 110\ntick 3 120\ntick 4 130\ntick 5 140\njoined 150\n"
    "tick 6 160\ntick 7 170\ntick 8 180\n";
const char* const kJoiner =
    "clock 0 0\nframe 1 300 500 10\nframe 2 301 500 10\nframe 3 302 500 10\nframe 4 303 500 10\n"
    "frame 5 304 500 10\nframe 6 305 520 10\nframe 7 330 540 16\nframe 8 400 560 16\n";

TEST(NetTiming, FramesPairWithTheHostsLiveTicksOfTheirNumber) {
    const NetTimingRecord host = Log(kHost), joiner = Log(kJoiner);
    EXPECT_EQ(TickToFrameUs(host, joiner, 0, 1000), (Delays{145, 160, 220}));
    EXPECT_EQ(TickToFrameUs(host, joiner, 165, 180), (Delays{160}));  // by the host's time of the tick
    EXPECT_EQ(FirstLiveFrameUs(host, joiner), 305);
    // A host never joined has no live tick.
    const NetTimingRecord alone = Log("clock 0 0\ntick 1 100\ntick 2 110\n");
    EXPECT_EQ(TickToFrameUs(alone, joiner, 0, 1000), Delays{});
    EXPECT_EQ(FirstLiveFrameUs(alone, joiner), std::nullopt);
}

TEST(NetTiming, BytesAMinuteBetweenTheFirstAndLastFrameMeasured) {
    const NetTimingRecord joiner = Log(kJoiner);
    // 305 to 400: 95 us, 40 bytes in and 6 out.
    const auto rates = BytesPerMinute(joiner, 305, 1000);
    ASSERT_TRUE(rates);
    EXPECT_DOUBLE_EQ(rates->hostToJoiner, 40.0 * 60e6 / 95.0);
    EXPECT_DOUBLE_EQ(rates->joinerToHost, 6.0 * 60e6 / 95.0);
    EXPECT_FALSE(BytesPerMinute(joiner, 400, 1000)) << "one frame is no span";
    EXPECT_FALSE(BytesPerMinute(joiner, 500, 1000));
}

TEST(NetTiming, PercentilesAreNearestRank) {
    Delays hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(Percentile(hundred, 50), 50);
    EXPECT_EQ(Percentile(hundred, 99), 99);
    EXPECT_EQ(Percentile(hundred, 100), 100);
    EXPECT_EQ(Percentile({7, 3}, 50), 3);
    EXPECT_EQ(Percentile({7, 3}, 99), 7);
    EXPECT_EQ(Percentile({5}, 1), 5);
    EXPECT_EQ(Percentile({}, 50), std::nullopt);
}

}  // namespace
}  // namespace kelda::qt
