// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/NetMessages.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace kelda::qt {
namespace {

// Turns network messages into length-prefixed frames and reads them back. EncodeNet checks a
// message's fields, builds the payload in a Writer and lets Frame apply the type's size bound and
// put the length in front. In the other direction NetDecoder::Feed gathers bytes, cuts out each
// complete frame, checks its length and type, and hands the fields to ParseToHost or ParseToPeer
// through a Reader; accepted messages queue up for Next. Types below 0x80 travel to the host and
// the rest to a peer, so one MaxPayload table serves both directions.
enum Type : std::uint8_t {
    kHello = 0x01,
    kKeyDown = 0x10,
    kKeyUp = 0x11,
    kName = 0x12,
    kLeave = 0x13,
    kAccept = 0x81,
    kRefuse = 0x82,
    kLines = 0x83,
    kNameWanted = 0x84,
    kEnd = 0x85,
};

// UTF-8 takes at most four bytes a character.
constexpr std::size_t kMaxNameBytes = kNetMaxNameChars * 4;

// Upper bound of a payload, type byte included, as the sum of its fields: a Hello is 1 + 2 + 1 + 6
// + 1 + 64 = 75 bytes. The 0 for an unlisted type also tells Feed that no such type exists, so a
// new type needs a case here before it can be sent or read.
std::size_t MaxPayload(std::uint8_t type) {
    switch (type) {
    case kHello: return 1 + 2 + 1 + kNetJoinCodeLength + 1 + kNetMaxVersionBytes;
    case kKeyDown:
    case kKeyUp:
    case kLeave:
    case kEnd: return 2;
    case kName: return 1 + 1 + 2 + kMaxNameBytes;
    case kAccept: return 1 + 2 + 1 + kNetMaxVersionBytes;
    case kRefuse: return 1 + 1 + 2 + 1 + kNetMaxVersionBytes;
    case kLines: return 1 + kNetMaxLinesBytes;
    case kNameWanted: return 1 + 2 + kNetMaxPromptBytes + 2 + kMaxNameBytes;
    default: return 0;
    }
}

// Bytes from 0x80 up fail whether char is signed (they are negative, below 0x20) or unsigned
// (above 0x7e). Empty text passes.
bool Printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// The number of characters of valid UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF), or nothing.
std::optional<std::size_t> Utf8Chars(std::string_view text) {
    std::size_t chars = 0;
    // The loop header counts the character while the body moves i past its bytes, so the
    // `continue` for ASCII is counted as well.
    for (std::size_t i = 0; i < text.size(); ++chars) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (b < 0x80) { ++i; continue; }
        // n is the number of continuation bytes. 0xc0 and 0xc1 could only begin overlong two-byte
        // forms, so starting at 0xc2 spares n == 1 an overlong check below.
        if (b >= 0xc2 && b <= 0xdf) { n = 1; cp = b & 0x1fu; }
        else if (b >= 0xe0 && b <= 0xef) { n = 2; cp = b & 0x0fu; }
        else if (b >= 0xf0 && b <= 0xf4) { n = 3; cp = b & 0x07u; }
        else return std::nullopt;
        // i + n is the index of the character's last byte, so a sequence cut off by the end of the
        // text is refused before it is read.
        if (i + n >= text.size()) return std::nullopt;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xc0u) != 0x80u) return std::nullopt;
            // Each continuation byte adds six bits: c3 a9 gives 0x03, then (0x03 << 6) | 0x29 =
            // 0xe9.
            cp = (cp << 6) | (c & 0x3fu);
        }
        // The lead byte alone does not rule these out: e0 80 80 decodes to 0, an overlong form,
        // and f4 90 80 80 to 0x110000, past the last code point.
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10ffff ||
            (cp >= 0xd800 && cp <= 0xdfff))
            return std::nullopt;
        i += n + 1;
    }
    return chars;
}

// Counts code points, not bytes, so 255 four-byte characters (1020 bytes) still pass. An empty
// name is good too.
bool GoodName(std::string_view text) {
    auto chars = Utf8Chars(text);
    return chars && *chars <= kNetMaxNameChars;
}

// Builds one payload. The constructor puts the type byte first, so out_ is never empty and Frame
// can look up the bound from out_[0].
class Writer {
public:
    explicit Writer(std::uint8_t type) { out_.push_back(static_cast<char>(type)); }
    void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v >> 8));
        U8(static_cast<std::uint8_t>(v));
    }
    void Bytes(std::string_view s) { out_.append(s); }
    void Str8(std::string_view s) {
        // Without this check the cast would cut the length down to its low byte and the reader
        // would split the fields in the wrong place.
        if (s.size() > 0xff) throw std::invalid_argument("net message: text too long");
        U8(static_cast<std::uint8_t>(s.size()));
        Bytes(s);
    }
    void Str16(std::string_view s) {
        if (s.size() > 0xffff) throw std::invalid_argument("net message: text too long");
        U16(static_cast<std::uint16_t>(s.size()));
        Bytes(s);
    }
    // The length counts the payload but not its own four bytes: a key message has a payload of 2
    // and goes out as 00 00 00 02, the type, the key. The bound also catches what the field checks
    // leave open, such as a 65-byte version in a Hello, which makes 76 bytes against 75.
    std::string Frame() const {
        if (out_.size() > MaxPayload(static_cast<std::uint8_t>(out_[0])))
            throw std::invalid_argument("net message: oversized");
        std::string frame;
        const auto n = static_cast<std::uint32_t>(out_.size());
        for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((n >> shift) & 0xffu));
        return frame + out_;
    }

private:
    std::string out_;
};

// Takes fields off the front of a payload. A read past the end yields zero or an empty string and
// clears ok_ for good, so a parser can read all its fields without testing each one, provided
// Whole is asked afterwards. It holds only a view: the bytes behind it must stay put while it is
// in use.
class Reader {
public:
    explicit Reader(std::string_view payload) : in_(payload) {}
    std::uint8_t U8() {
        if (in_.empty()) { ok_ = false; return 0; }
        const auto v = static_cast<std::uint8_t>(in_[0]);
        in_.remove_prefix(1);
        return v;
    }
    std::uint16_t U16() {
        // The high byte is read in a statement of its own because the operands of | have no fixed
        // order of evaluation.
        const auto high = U8();
        return static_cast<std::uint16_t>((high << 8) | U8());
    }
    std::string Bytes(std::size_t n) {
        if (in_.size() < n) { ok_ = false; return {}; }
        std::string s(in_.substr(0, n));
        in_.remove_prefix(n);
        return s;
    }
    // If the length itself is missing it reads as 0; the text comes back empty and ok_ is already
    // false.
    std::string Str8() { return Bytes(U8()); }
    std::string Str16() { return Bytes(U16()); }
    std::string Rest() { return Bytes(in_.size()); }
    // Every field was there, and nothing follows them.
    bool Whole() const { return ok_ && in_.empty(); }

private:
    std::string_view in_;
    bool ok_ = true;
};

// Checks the values of the fields, not that they were all present: a truncated key message still
// parses here as key 0. The caller must also ask r.Whole() before using the result.
std::optional<NetToHost> ParseToHost(std::uint8_t type, Reader& r) {
    switch (type) {
    case kHello: {
        NetHello m;
        m.protocol = r.U16();
        const auto role = r.U8();
        m.code = r.Bytes(kNetJoinCodeLength);
        m.version = r.Str8();
        // Tested before the cast, so that m.role only ever holds one of the named roles.
        if (role != 1 && role != 2) return std::nullopt;
        if (!Printable(m.code) || !Printable(m.version) || m.version.size() > kNetMaxVersionBytes) return std::nullopt;
        m.role = static_cast<NetRole>(role);
        return m;
    }
    case kKeyDown:
    case kKeyUp: {
        const auto key = r.U8();
        if (key > kNetKeyPause) return std::nullopt;
        if (type == kKeyDown) return NetKeyDown{key};
        return NetKeyUp{key};
    }
    case kName: {
        NetName m;
        const auto answered = r.U8();
        m.text = r.Str16();
        if (answered > 1 || !GoodName(m.text)) return std::nullopt;
        m.answered = answered == 1;
        return m;
    }
    case kLeave: {
        const auto reason = r.U8();
        if (reason > 1) return std::nullopt;
        return NetLeave{static_cast<NetLeaveReason>(reason)};
    }
    default: return std::nullopt;
    }
}

std::optional<NetToPeer> ParseToPeer(std::uint8_t type, Reader& r) {
    switch (type) {
    case kAccept: {
        NetAccept m;
        m.protocol = r.U16();
        m.version = r.Str8();
        if (!Printable(m.version) || m.version.size() > kNetMaxVersionBytes) return std::nullopt;
        return m;
    }
    case kRefuse: {
        NetRefuse m;
        const auto reason = r.U8();
        m.protocol = r.U16();
        m.version = r.Str8();
        if (reason < 1 || reason > 5) return std::nullopt;
        if (!Printable(m.version) || m.version.size() > kNetMaxVersionBytes) return std::nullopt;
        m.reason = static_cast<NetRefusal>(reason);
        return m;
    }
    case kLines: {
        NetLines m{r.Rest()};
        // The empty test must come first, since back() on an empty string is undefined.
        if (m.lines.empty() || m.lines.back() != '\n') return std::nullopt;
        return m;
    }
    case kNameWanted: {
        NetNameWanted m;
        m.prompt = r.Str16();
        m.text = r.Str16();
        // The prompt needs its own bound because the payload bound covers both texts together: a
        // 2000-byte prompt with an empty name makes 2005 bytes, under the 2049 allowed.
        if (m.prompt.size() > kNetMaxPromptBytes || !Utf8Chars(m.prompt) || !GoodName(m.text)) return std::nullopt;
        return m;
    }
    case kEnd: return NetEnd{r.U8()};
    default: return std::nullopt;
    }
}

// Whatever is not NetToHost counts as the direction to a peer in the helpers below.
template <typename Message>
constexpr bool kToHost = std::is_same_v<Message, NetToHost>;

// Looks at the direction only; unassigned numbers are left to the MaxPayload test in Feed.
template <typename Message>
bool Takes(std::uint8_t type) {
    return kToHost<Message> ? type < 0x80 : type >= 0x80;
}

// The bound that applies while only the length is known: 1024 to the host (a Name), 65537 to a
// peer (Lines). The candidates are picked by hand, so a new type with a larger payload has to be
// added here or Feed will refuse it as oversized.
template <typename Message>
std::size_t LargestPayload() {
    return kToHost<Message> ? std::max(MaxPayload(kHello), MaxPayload(kName))
                           : std::max(MaxPayload(kLines), MaxPayload(kNameWanted));
}

std::uint32_t Length(std::string_view four) {
    std::uint32_t n = 0;
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the bits
    // already gathered.
    for (char c : four) n = (n << 8) | static_cast<unsigned char>(c);
    return n;
}

}  // namespace

std::string EncodeNet(const NetToHost& message) {
    return std::visit(
        [](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, NetHello>) {
                // The code is written without a length of its own, so it must have exactly the
                // size the reader will take.
                if (m.code.size() != kNetJoinCodeLength || !Printable(m.code) || !Printable(m.version))
                    throw std::invalid_argument("net message: bad hello");
                Writer w(kHello);
                w.U16(m.protocol);
                w.U8(static_cast<std::uint8_t>(m.role));
                w.Bytes(m.code);
                w.Str8(m.version);
                return w.Frame();
            } else if constexpr (std::is_same_v<M, NetKeyDown> || std::is_same_v<M, NetKeyUp>) {
                if (m.key > kNetKeyPause) throw std::invalid_argument("net message: no such key");
                Writer w(std::is_same_v<M, NetKeyDown> ? kKeyDown : kKeyUp);
                w.U8(m.key);
                return w.Frame();
            } else if constexpr (std::is_same_v<M, NetName>) {
                if (!GoodName(m.text)) throw std::invalid_argument("net message: bad name");
                Writer w(kName);
                w.U8(m.answered ? 1 : 0);
                w.Str16(m.text);
                return w.Frame();
            } else {
                // NetLeave, the one alternative left.
                Writer w(kLeave);
                w.U8(static_cast<std::uint8_t>(m.reason));
                return w.Frame();
            }
        },
        message);
}

std::string EncodeNet(const NetToPeer& message) {
    return std::visit(
        [](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, NetAccept>) {
                if (!Printable(m.version)) throw std::invalid_argument("net message: bad version");
                Writer w(kAccept);
                w.U16(m.protocol);
                w.Str8(m.version);
                return w.Frame();
            } else if constexpr (std::is_same_v<M, NetRefuse>) {
                if (!Printable(m.version)) throw std::invalid_argument("net message: bad version");
                Writer w(kRefuse);
                w.U8(static_cast<std::uint8_t>(m.reason));
                w.U16(m.protocol);
                w.Str8(m.version);
                return w.Frame();
            } else if constexpr (std::is_same_v<M, NetLines>) {
                if (m.lines.empty() || m.lines.back() != '\n')
                    throw std::invalid_argument("net message: lines must end with a line feed");
                Writer w(kLines);
                w.Bytes(m.lines);
                return w.Frame();
            } else if constexpr (std::is_same_v<M, NetNameWanted>) {
                // Utf8Chars gives an optional count, so an empty prompt, with a count of 0, is
                // still accepted.
                if (!Utf8Chars(m.prompt) || !GoodName(m.text)) throw std::invalid_argument("net message: bad prompt");
                Writer w(kNameWanted);
                w.Str16(m.prompt);
                w.Str16(m.text);
                return w.Frame();
            } else {
                Writer w(kEnd);
                w.U8(m.status);
                return w.Frame();
            }
        },
        message);
}

// Handles as many whole frames as the buffer holds, with `at` marking the start of the next. Given
// 15 bytes holding two 6-byte key frames and 3 bytes of a third, it queues two messages, stops at
// 12 and keeps the last 3 for the next call. A `break` without fault_ set just means more bytes
// are needed.
template <typename Message>
bool NetDecoder<Message>::Feed(std::string_view bytes) {
    if (Failed()) return false;
    buffer_.append(bytes);
    std::size_t at = 0;
    while (buffer_.size() - at >= 4) {
        const std::uint32_t length = Length(std::string_view(buffer_).substr(at, 4));
        if (length == 0) { fault_ = "empty message"; break; }
        if (length > LargestPayload<Message>()) { fault_ = "oversized message"; break; }
        // The length is at least 1 by now, so the fifth byte belongs to this frame, and the type
        // can be judged before the rest arrives.
        if (buffer_.size() - at < 5) break;
        const auto type = static_cast<std::uint8_t>(buffer_[at + 4]);
        if (!Takes<Message>(type) || MaxPayload(type) == 0) { fault_ = "message of a forbidden kind"; break; }
        if (length > MaxPayload(type)) { fault_ = "oversized message"; break; }
        // At least five bytes are known to be left, so the subtraction cannot wrap below zero.
        if (buffer_.size() - at - 4 < length) break;
        // Skips the length and the type byte, hence length - 1. The Reader looks straight into
        // buffer_, which is not changed until the loop is over.
        Reader r(std::string_view(buffer_).substr(at + 5, length - 1));
        std::optional<Message> m;
        if constexpr (kToHost<Message>) m = ParseToHost(type, r);
        else m = ParseToPeer(type, r);
        if (!m || !r.Whole()) { fault_ = "malformed message"; break; }
        ready_.push_back(std::move(*m));
        at += 4 + length;
    }
    // After a fault the leftover bytes are dropped, while ready_ is kept. Otherwise the consumed
    // frames are erased in one go, rather than shifting the buffer for each message.
    if (Failed()) buffer_.clear();
    else buffer_.erase(0, at);
    return !Failed();
}

template <typename Message>
std::optional<Message> NetDecoder<Message>::Next() {
    if (ready_.empty()) return std::nullopt;
    Message m = std::move(ready_.front());
    ready_.pop_front();
    return m;
}

// The member templates are defined only in this file and the header declares these two
// instantiations extern, so other files link against the ones made here.
template class NetDecoder<NetToHost>;
template class NetDecoder<NetToPeer>;

}  // namespace kelda::qt
