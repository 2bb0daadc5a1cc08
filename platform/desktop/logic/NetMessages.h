// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The messages of network play, and their bytes on the wire.
//
// One TCP connection per peer. Each message is a frame: a 4-byte big-endian
// length N, then N bytes of payload. The payload is one type byte, then the
// type's fields, in this order and nothing after them:
//   u8, u16 and u32 are unsigned, big-endian;
//   str8 is a u8 length then that many bytes; str16 a u16 length then bytes;
//   rest is every byte left in the payload.
//
// A peer (joiner or watcher) to the host:
//   0x01 Hello    u16 protocol, u8 role (1 join, 2 watch), 6 bytes join code,
//                 str8 game version
//   0x10 KeyDown  u8 key (0-4: player 2's key index, 5: the pause key F2)
//   0x11 KeyUp    u8 key
//   0x12 Name     u8 answered (0 Cancel, 1 OK), str16 text (UTF-8, at most
//                 255 characters)
//   0x13 Leave    u8 reason (0 the player left, 1 a check of the stream failed)
// The host to a peer:
//   0x81 Accept     u16 protocol, str8 game version
//   0x82 Refuse     u8 reason, u16 protocol, str8 game version
//   0x83 Lines      rest: one or more whole recording lines, each ended by a
//                   line feed, exactly as a recording would hold them;
//                   after the stream so far a new peer gets "# live", a
//                   comment line that says it has all there was
//   0x84 NameWanted str16 prompt, str16 default text
//   0x85 End        u8 exit status of the host's game
//
// Each type has its own bound on the payload (Lines at most 64 KiB); a length
// above the largest bound the reader accepts is refused as soon as the four
// length bytes are in, before any payload is waited for. Versions and the
// join code are printable ASCII; texts are valid UTF-8. A reader takes only
// the messages of its own direction: a host never accepts Accept from a peer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kelda::qt {

inline constexpr std::uint16_t kNetProtocolVersion = 1;
inline constexpr std::uint16_t kNetDefaultPort = 7457;
inline constexpr std::size_t kNetJoinCodeLength = 6;
inline constexpr std::size_t kNetMaxVersionBytes = 64;
inline constexpr std::size_t kNetMaxLinesBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kNetMaxNameChars = 255;
inline constexpr std::size_t kNetMaxPromptBytes = 1024;
// The comment line a host sends a new peer after the stream so far: from
// here on the peer is live.
inline constexpr std::string_view kNetLiveMark = "# live\n";

enum class NetRole : std::uint8_t { kJoin = 1, kWatch = 2 };

// The keys a joiner sends: player 2's five keys by index, then F2.
inline constexpr std::uint8_t kNetKeyPause = 5;

enum class NetRefusal : std::uint8_t {
    kWrongCode = 1,        // the join code does not match
    kVersion = 2,          // another protocol or game version
    kPlayerJoined = 3,     // a second player asked to join
    kStreamTooLong = 4,    // the game went on too long to send from its start
    kBadHello = 5,         // the first message was no Hello
};

enum class NetLeaveReason : std::uint8_t { kLeft = 0, kCheckFailed = 1 };

struct NetHello {
    std::uint16_t protocol = kNetProtocolVersion;
    NetRole role = NetRole::kJoin;
    std::string code;     // kNetJoinCodeLength printable ASCII characters
    std::string version;  // the game's version
    bool operator==(const NetHello&) const = default;
};
struct NetKeyDown {
    std::uint8_t key = 0;
    bool operator==(const NetKeyDown&) const = default;
};
struct NetKeyUp {
    std::uint8_t key = 0;
    bool operator==(const NetKeyUp&) const = default;
};
struct NetName {
    bool answered = false;
    std::string text;
    bool operator==(const NetName&) const = default;
};
struct NetLeave {
    NetLeaveReason reason = NetLeaveReason::kLeft;
    bool operator==(const NetLeave&) const = default;
};
struct NetAccept {
    std::uint16_t protocol = kNetProtocolVersion;
    std::string version;
    bool operator==(const NetAccept&) const = default;
};
struct NetRefuse {
    NetRefusal reason = NetRefusal::kWrongCode;
    std::uint16_t protocol = kNetProtocolVersion;
    std::string version;
    bool operator==(const NetRefuse&) const = default;
};
struct NetLines {
    std::string lines;
    bool operator==(const NetLines&) const = default;
};
struct NetNameWanted {
    std::string prompt;
    std::string text;
    bool operator==(const NetNameWanted&) const = default;
};
struct NetEnd {
    std::uint8_t status = 0;
    bool operator==(const NetEnd&) const = default;
};

using NetToHost = std::variant<NetHello, NetKeyDown, NetKeyUp, NetName, NetLeave>;
using NetToPeer = std::variant<NetAccept, NetRefuse, NetLines, NetNameWanted, NetEnd>;

// The frame of one message, length prefix included. A message outside its
// bounds (a long name, an empty or unterminated Lines) is a caller's fault:
// it throws std::invalid_argument rather than send what no reader takes.
std::string EncodeNet(const NetToHost& message);
std::string EncodeNet(const NetToPeer& message);

// Reads frames from bytes as they arrive, in any pieces. After the first
// fault it takes nothing more: the connection is to be closed. The messages
// whole before the fault still come out of Next.
template <typename Message>
class NetDecoder {
public:
    // Appends bytes; returns false once the stream is faulty (now or before).
    bool Feed(std::string_view bytes);
    // The next whole message, if one is in.
    std::optional<Message> Next();
    bool Failed() const { return !fault_.empty(); }
    // What was wrong, for a message to the player ("oversized message").
    const std::string& Fault() const { return fault_; }

private:
    std::string buffer_;  // the bytes of frames not yet whole
    std::deque<Message> ready_;
    std::string fault_;
};

using NetHostDecoder = NetDecoder<NetToHost>;  // what the host reads
using NetPeerDecoder = NetDecoder<NetToPeer>;  // what a joiner or watcher reads

extern template class NetDecoder<NetToHost>;
extern template class NetDecoder<NetToPeer>;

}  // namespace kelda::qt
