// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The host's stream: peers get exactly the recording's lines, whole, in
// messages a peer takes, as they are written and again from the start for a
// late joiner, up to the bound on what is kept.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/logic/NetMessages.h"
#include "platform/desktop/logic/NetStream.h"

namespace kelda::qt {
namespace {

// The text the frames carry; fails the test when a peer would refuse one.
std::string Carried(const std::string& frames) {
    NetPeerDecoder decoder;
    EXPECT_TRUE(decoder.Feed(frames)) << decoder.Fault();
    std::string text;
    while (auto m = decoder.Next()) text += std::get<NetLines>(*m).lines;
    return text;
}

TEST(NetStream, PeersGetWholeLinesAsWrittenAndFromTheStart) {
    NetStream stream;
    // A handler's lines, one written in pieces, and lines long enough that
    // several must share the bytes of more than one message.
    const std::string big(kNetMaxLinesBytes / 3, 'b');
    EXPECT_EQ(Carried(stream.Add("seed 1\nti")), "seed 1\n");
    EXPECT_EQ(Carried(stream.Add("ck\n")), "tick\n");
    EXPECT_EQ(stream.Add("key down"), "");
    const std::string lines = " 37\n" + big + "\n" + big + "\n" + big + "\n" + big + "\nexpect";
    EXPECT_EQ(Carried(stream.Add(lines)), "key down 37\n" + big + "\n" + big + "\n" + big + "\n" + big + "\n");
    EXPECT_EQ(Carried(stream.Add(" a=1\n")), "expect a=1\n");
    const auto start = stream.FromStart();
    ASSERT_TRUE(start);
    EXPECT_EQ(Carried(*start), "seed 1\ntick\nkey down 37\n" + big + "\n" + big + "\n" + big + "\n" + big +
                                   "\nexpect a=1\n");
}

TEST(NetStream, NoOneJoinsBeyondTheBoundAndThoseJoinedGoOn) {
    NetStream stream(10);
    EXPECT_TRUE(stream.FromStart());
    stream.Add("tick 1\n");
    EXPECT_EQ(Carried(*stream.FromStart()), "tick 1\n");
    EXPECT_EQ(Carried(stream.Add("tick 2\n")), "tick 2\n");
    EXPECT_FALSE(stream.FromStart());
    EXPECT_EQ(Carried(stream.Add("tick 3\n")), "tick 3\n");
    EXPECT_FALSE(stream.FromStart());
}

TEST(NetStream, ALineNoMessageHoldsBreaksTheStream) {
    for (bool ended : {true, false}) {
        NetStream stream;
        EXPECT_EQ(Carried(stream.Add("tick\n")), "tick\n");
        const std::string line(kNetMaxLinesBytes + 1, 'x');
        EXPECT_EQ(stream.Add(ended ? line + "\n" : line), "") << ended;
        EXPECT_TRUE(stream.Broken()) << ended;
        EXPECT_EQ(stream.Add("tick\n"), "") << ended;
        EXPECT_FALSE(stream.FromStart()) << ended;
    }
}

}  // namespace
}  // namespace kelda::qt
