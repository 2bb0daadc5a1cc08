// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The messages of network play: what one side writes the other reads back,
// in any pieces; the bytes on the wire stay as documented; and a reader
// refuses, at once, anything out of its bounds or of the other direction.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/logic/NetMessages.h"

namespace kelda::qt {
namespace {

// A frame from its payload bytes, written by hand.
std::string Frame(const std::string& payload) {
    // The length goes highest byte first and doesn't count its own four bytes. It is built here
    // without EncodeNet, so a bad payload that the writer would refuse can still be framed.
    const auto n = payload.size();
    std::string f{static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xff),
                  static_cast<char>((n >> 8) & 0xff), static_cast<char>(n & 0xff)};
    return f + payload;
}

// Draining after each byte lets a message out as soon as it is complete, and checks that no
// partial frame is taken for a fault.
template <typename Message>
std::vector<Message> ReadByteByByte(const std::string& bytes) {
    NetDecoder<Message> decoder;
    std::vector<Message> got;
    for (char c : bytes) {
        EXPECT_TRUE(decoder.Feed(std::string(1, c))) << decoder.Fault();
        while (auto m = decoder.Next()) got.push_back(*m);
    }
    return got;
}

// The bound counts characters, not bytes: this name is exactly at it while taking four times as
// many bytes.
std::string LongestName() {
    std::string name;
    for (std::size_t i = 0; i < kNetMaxNameChars; ++i) name += "\xf0\x9f\x9b\xa9";  // four bytes each
    return name;
}

TEST(NetMessages, EveryKindComesBackAsWrittenInAnyPieces) {
    const std::vector<NetToHost> toHost = {
        NetHello{kNetProtocolVersion, NetRole::kWatch, "ABC234", "1.0"},
        NetKeyDown{0}, NetKeyUp{kNetKeyPause},
        NetName{true, LongestName()}, NetName{false, ""},
        NetLeave{NetLeaveReason::kCheckFailed}};
    // The long chunk is exactly kNetMaxLinesBytes with its line feed, the largest a reader must
    // take.
    const std::vector<NetToPeer> toPeer = {
        NetAccept{kNetProtocolVersion, "1.0"},
        NetRefuse{NetRefusal::kVersion, 7, "2.5"},
        NetLines{"tick 3\nkey down 37\n"},
        NetLines{std::string(kNetMaxLinesBytes - 1, 'x') + "\n"},
        NetNameWanted{"Player 2, your name:", "Pilot \xc3\xa9"},
        NetEnd{3}};
    // The messages run together with nothing between them, so the lengths alone tell the reader
    // where each one ends.
    std::string hostBytes, peerBytes;
    for (const auto& m : toHost) hostBytes += EncodeNet(m);
    for (const auto& m : toPeer) peerBytes += EncodeNet(m);
    EXPECT_EQ(ReadByteByByte<NetToHost>(hostBytes), toHost);
    EXPECT_EQ(ReadByteByByte<NetToPeer>(peerBytes), toPeer);
}

// Another program may speak to us from these bytes alone.
TEST(NetMessages, BytesOnTheWireAreTheDocumentedOnes) {
    using namespace std::string_literals;
    // The length 0x0e is 14: kind 1, version 2, role 1, code 6, then a length byte and the 3 bytes
    // of "1.0". The code has no length of its own. The s suffix keeps the zero bytes, and the
    // literal is split because \x01 would otherwise swallow the hex digits ABCDEF.
    EXPECT_EQ(EncodeNet(NetToHost{NetHello{1, NetRole::kJoin, "ABCDEF", "1.0"}}),
              "\0\0\0\x0e\x01\0\x01\x01" "ABCDEF\x03" "1.0"s);
    EXPECT_EQ(EncodeNet(NetToHost{NetKeyUp{4}}), "\0\0\0\x02\x11\x04"s);
    // A name has a two-byte length, unlike the single byte before a version text.
    EXPECT_EQ(EncodeNet(NetToHost{NetName{true, "Al"}}), "\0\0\0\x06\x12\x01\0\x02" "Al"s);
    EXPECT_EQ(EncodeNet(NetToPeer{NetRefuse{NetRefusal::kWrongCode, 1, "1.0"}}),
              "\0\0\0\x08\x82\x01\0\x01\x03" "1.0"s);
    // The text has no length field; it is whatever follows the kind, here 6 - 1 = 5 bytes.
    EXPECT_EQ(EncodeNet(NetToPeer{NetLines{"tick\n"}}), "\0\0\0\x06\x83tick\n"s);
    EXPECT_EQ(EncodeNet(NetToPeer{NetEnd{2}}), "\0\0\0\x02\x85\x02"s);
}

struct Bad {
    const char* what;
    std::string bytes;
};

// Each is refused with the first byte that shows the fault: nothing waits
// for a payload the reader will never take.
TEST(NetMessages, HostRefusesWhatNoJoinerMaySend) {
    using namespace std::string_literals;
    // The first six stop at the length or the kind, so the refusal can't depend on a payload
    // arriving. The rest are whole frames with a right length and one wrong field. In the names,
    // c3 needs a continuation byte and 28 is none, c0 af spells a slash in two bytes where one
    // does, and e2 opens a character of three bytes.
    const std::vector<Bad> cases = {
        {"empty frame", "\0\0\0\0"s},
        {"length above every bound", "\0\0\x04\x01"s},
        {"length of a lines chunk", "\0\x01\0\x01"s},
        {"a kind the host sends", "\0\0\0\x02\x85"s},
        {"no such kind", "\0\0\0\x02\x20"s},
        {"key message too long", "\0\0\0\x03\x10"s},
        {"key 6", Frame("\x10\x06"s)},
        {"byte after the fields", Frame("\x13\x00\x00"s)},
        {"field cut short", Frame("\x12\x01\x00\x05" "ab"s)},
        {"role 3", Frame("\x01\0\x01\x03" "ABCDEF\x03" "1.0"s)},
        {"control character in the code", Frame("\x01\0\x01\x01" "ABC\nEF\x03" "1.0"s)},
        {"name neither OK nor Cancel", Frame("\x12\x02\0\x01" "a"s)},
        {"name not UTF-8", Frame("\x12\x01\0\x02" "\xc3\x28"s)},
        {"name with an overlong form", Frame("\x12\x01\0\x02" "\xc0\xaf"s)},
        {"name cut inside a character", Frame("\x12\x01\0\x01" "\xe2"s)},
        {"name of 256 characters", Frame("\x12\x01\x01\x00"s + std::string(256, 'n'))},
        {"leave for no known reason", Frame("\x13\x07"s)},
    };
    for (const auto& bad : cases) {
        // A fault is lasting, so each case needs a decoder of its own. The good key down is left
        // unread until after the fault, which shows that the fault doesn't discard messages
        // already decoded.
        NetHostDecoder decoder;
        ASSERT_TRUE(decoder.Feed(EncodeNet(NetToHost{NetKeyDown{1}})));
        EXPECT_FALSE(decoder.Feed(bad.bytes)) << bad.what;
        EXPECT_FALSE(decoder.Fault().empty()) << bad.what;
        // What came whole before the fault still counts; nothing after it.
        EXPECT_FALSE(decoder.Feed(EncodeNet(NetToHost{NetKeyUp{1}}))) << bad.what;
        EXPECT_EQ(decoder.Next(), NetToHost{NetKeyDown{1}}) << bad.what;
        EXPECT_EQ(decoder.Next(), std::nullopt) << bad.what;
    }
}

TEST(NetMessages, PeerRefusesABadStream) {
    using namespace std::string_literals;
    // The first length is 0x10002: the kind and 65537 bytes of text, one more than a chunk may
    // hold. The version's literal is split after \x1b so that the 0 isn't read as part of the
    // escape.
    const std::vector<Bad> cases = {
        {"lines chunk above its bound", "\0\x01\0\x02\x83"s},
        {"lines not ended by a line feed", Frame("\x83tick"s)},
        {"no lines at all", Frame("\x83"s)},
        {"a kind the joiner sends", Frame("\x10\x01"s)},
        {"refusal for no known reason", Frame("\x82\x09\0\x01\x03" "1.0"s)},
        {"version with a control character", Frame("\x81\0\x01\x03" "1\x1b" "0"s)},
        {"end without a status", Frame("\x85"s)},
    };
    for (const auto& bad : cases) {
        NetPeerDecoder decoder;
        EXPECT_FALSE(decoder.Feed(bad.bytes)) << bad.what;
        EXPECT_EQ(decoder.Next(), std::nullopt) << bad.what;
    }
}

// The writer throws rather than return bytes that would end the stream at the other side.
TEST(NetMessages, WriterRefusesWhatNoReaderTakes) {
    EXPECT_THROW(EncodeNet(NetToHost{NetName{true, std::string(kNetMaxNameChars + 1, 'n')}}), std::invalid_argument);
    EXPECT_THROW(EncodeNet(NetToHost{NetKeyDown{kNetKeyPause + 1}}), std::invalid_argument);
    // The code's field has a fixed width, so a code of five characters would shift each field
    // after it.
    EXPECT_THROW(EncodeNet(NetToHost{NetHello{1, NetRole::kJoin, "ABCDE", "1.0"}}), std::invalid_argument);
    EXPECT_THROW(EncodeNet(NetToPeer{NetLines{"tick"}}), std::invalid_argument);
    // Line feeds throughout give the chunk a proper ending, which leaves its size as the one thing
    // to refuse.
    EXPECT_THROW(EncodeNet(NetToPeer{NetLines{std::string(kNetMaxLinesBytes + 1, '\n')}}), std::invalid_argument);
}

}  // namespace
}  // namespace kelda::qt
