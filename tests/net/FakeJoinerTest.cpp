// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real host against joiners of the tests' own: each forbidden or
// malformed message ends that joiner's connection, a wrong code or another version is refused, and the host's game goes
// on and takes the next joiner.
#include <gtest/gtest.h>

#include "tests/net/FakePeer.h"
#include "tests/net/GameProcess.h"

namespace kelda::test {
namespace {

using namespace kelda::qt;

// Joins the copies into one string, so a single Send can hand the whole burst to the host; zero
// times gives an empty string.
std::string Repeated(const std::string& frame, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += frame;
    return all;
}

// One host serves each case in turn, so a case that upset it would also show in the next greeting.
TEST(FakeJoiner, EachForbiddenMessageEndsItsConnectionAndTheGameGoesOn) {
    GameProcess host({"--host=0"});
    const std::optional<Hosting> hosting = WaitForHosting(host);
    ASSERT_TRUE(hosting) << host.Errors().toStdString();

    struct Case {
        const char* what;
        std::string bytes;  // sent once the peer is accepted
        NetRole role = NetRole::kJoin;
    };
    // One character past the limit. The raw name frame below writes the high byte of the length as
    // a fixed 1 and takes the low byte from the size: 256 characters give the bytes 1 and 0.
    const std::string longName(kNetMaxNameChars + 1, 'a');
    // A press and its release are two messages, so 50 repeats make 100 and the extra press after
    // them is the 101st.
    const std::string keyDownUp = EncodeNet(NetToHost{NetKeyDown{0}}) + EncodeNet(NetToHost{NetKeyUp{0}});
    // The oversized frame is only a header, whose big-endian length reads 0x00100000, or 1,048,576
    // bytes. No payload follows, so the host has to hang up on the announced length alone.
    const Case cases[] = {
        {"an unknown type", RawFrame(0x7f, "")},
        {"an oversized frame", std::string("\x00\x10\x00\x00", 4)},
        {"a key out of range", RawFrame(0x10, std::string(1, char(kNetKeyPause + 1)))},
        {"a name not asked for", EncodeNet(NetToHost{NetName{true, "Bob"}})},
        {"a name over 255 characters",
         RawFrame(0x12, std::string("\x01\x01", 2) + char(longName.size() & 0xff) + longName)},
        {"101 messages in a second", Repeated(keyDownUp, 50) + EncodeNet(NetToHost{NetKeyDown{0}})},
        {"a second Hello", Hello(hosting->code)},
        {"a key from a watcher", EncodeNet(NetToHost{NetKeyDown{0}}), NetRole::kWatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeJoiner joiner(hosting->port);
        // Greet reads the accept before the bad bytes go out, so the close that follows answers
        // those bytes and not the greeting.
        ASSERT_TRUE(Greet(joiner, hosting->code, c.role));
        joiner.Send(c.bytes);
        EXPECT_TRUE(joiner.WaitForClose());
        EXPECT_TRUE(host.Running());
    }

    struct Refusal {
        const char* what;
        std::string hello;
        NetRefusal reason;
    };
    QString wrongCode = hosting->code;
    // Only the first character changes, and to one that is sure to differ: ABCDEF becomes BBCDEF,
    // and XBCDEF becomes ABCDEF. The length stays right.
    wrongCode[0] = wrongCode[0] == 'A' ? 'B' : 'A';
    const Refusal refusals[] = {
        {"a wrong join code", Hello(wrongCode), NetRefusal::kWrongCode},
        {"another protocol", Hello(hosting->code, kNetProtocolVersion + 1), NetRefusal::kVersion},
        {"another game version", Hello(hosting->code, kNetProtocolVersion, "0.0.0-other"), NetRefusal::kVersion},
        {"no Hello first", EncodeNet(NetToHost{NetKeyDown{0}}), NetRefusal::kBadHello},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        FakeJoiner joiner(hosting->port);
        joiner.Send(r.hello);
        // Read the refusal before waiting for the close, since WaitForClose throws away whatever
        // bytes it finds.
        const std::optional<NetRefuse> refused = joiner.Receive<NetRefuse>();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->reason, r.reason);
        // The refusal carries the host's own protocol and version, even when the peer sent others.
        EXPECT_EQ(refused->protocol, kNetProtocolVersion);
        EXPECT_EQ(refused->version, KELDA_VERSION);
        EXPECT_TRUE(joiner.WaitForClose());
    }

    // After all that, a well-behaved joiner still gets in.
    FakeJoiner joiner(hosting->port);
    EXPECT_TRUE(Greet(joiner, hosting->code));
    EXPECT_TRUE(host.Running());
}

TEST(FakeJoiner, APeerWhoseGameWentAnotherWayIsNamedAtTheHost) {
    GameProcess host({"--host=0"});
    const std::optional<Hosting> hosting = WaitForHosting(host);
    ASSERT_TRUE(hosting) << host.Errors().toStdString();
    struct Case {
        NetRole role;
        const char* line;
    };
    const Case cases[] = {
        {NetRole::kJoin, "kelda: Player 2's game went another way and was ended.\n"},
        {NetRole::kWatch, "kelda: A watcher's game went another way and was ended.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FakeJoiner peer(hosting->port);
        ASSERT_TRUE(Greet(peer, hosting->code, c.role));
        peer.Send(EncodeNet(NetToHost{NetLeave{NetLeaveReason::kCheckFailed}}));
        EXPECT_TRUE(peer.WaitForClose());
        // WaitForError searches all errors since the host started, so the two cases need different
        // lines: the first one's message cannot pass for the second's.
        EXPECT_TRUE(host.WaitForError(QString::fromLatin1(c.line))) << host.Errors().toStdString();
        EXPECT_TRUE(host.Running());
    }
    // The seat is free again.
    FakeJoiner next(hosting->port);
    // The last peer above was a watcher, so this checks the player's seat left in the first case.
    EXPECT_TRUE(Greet(next, hosting->code));
}

}  // namespace
}  // namespace kelda::test
