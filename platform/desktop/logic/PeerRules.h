// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the host takes from a joiner or a watcher, message by message. The
// first message is a Hello with this game's versions and join code; after
// it, a joiner may send the edges of player 2's keys and of the pause key,
// one name when asked for it, and leave; a watcher may only leave. Anything
// else, or more than 100 messages in a second, ends the connection, and the
// host's game goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/desktop/logic/NetMessages.h"

namespace kelda::qt {

class PeerRules {
public:
    static constexpr std::size_t kMaxMessagesPerSecond = 100;

    // `version`: this game's; `code`: the join code given out.
    PeerRules(std::string version, std::string code);

    // The answer to a connection's first message: no refusal means welcome.
    // `seatFree`: no player is joined now.
    std::optional<NetRefusal> Greet(const NetHello& hello, bool seatFree);
    bool Greeted() const { return role_.has_value(); }
    NetRole Role() const { return role_.value_or(NetRole::kWatch); }

    // The host asks the joiner for player 2's name; one Name may follow.
    void AskName() { nameAsked_ = true; }

    struct Verdict {
        // kCheckFailed: the peer leaves because its game went another way.
        enum class Kind { kTake, kLeave, kCheckFailed, kFault } kind = Kind::kTake;
        std::string fault;  // for the host's window: what the peer did
    };
    // A message after the Hello, at `nowMs` on a steady clock.
    Verdict Take(const NetToHost& message, std::int64_t nowMs);

private:
    std::string version_, code_;
    std::optional<NetRole> role_;
    bool nameAsked_ = false;
    unsigned keysDown_ = 0;           // bit per key, to refuse repeats
    std::deque<std::int64_t> times_;  // of the last messages, for the rate
};

}  // namespace kelda::qt
