// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/PeerRules.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "platform/desktop/logic/JoinCode.h"

namespace kelda::qt {

PeerRules::PeerRules(std::string version, std::string code) : version_(std::move(version)), code_(std::move(code)) {}

std::optional<NetRefusal> PeerRules::Greet(const NetHello& hello, bool seatFree) {
    // Another version may mean other messages: nothing else is looked at.
    if (hello.protocol != kNetProtocolVersion || hello.version != version_) return NetRefusal::kVersion;
    // The code is compared only for a matching version.
    if (!SameJoinCode(hello.code, code_)) return NetRefusal::kWrongCode;
    if (hello.role == NetRole::kJoin && !seatFree) return NetRefusal::kPlayerJoined;
    // Set only on a welcome, so a refused peer stays ungreeted. Watchers never need the free seat.
    role_ = hello.role;
    return std::nullopt;
}

PeerRules::Verdict PeerRules::Take(const NetToHost& message, std::int64_t nowMs) {
    using Kind = Verdict::Kind;
    // Counted before it is judged, so messages that turn out to be faults count towards the rate
    // too.
    times_.push_back(nowMs);
    if (times_.size() > kMaxMessagesPerSecond) {
        // This one and the hundred before it, all within a second.
        const std::int64_t oldest = times_.front();
        times_.pop_front();
        // With the first of 101 messages at 0 ms, the last at 999 is a fault and at 1000 is taken.
        // One time is dropped for each one added past the limit, so at most 100 stay between
        // calls.
        if (nowMs - oldest < 1000) return {Kind::kFault, "more than 100 messages a second"};
    }
    // The order of the branches matters: leaving and a second greeting are settled before the role
    // is looked at, so a watcher may leave, and all that follows is for a joiner.
    return std::visit(
        [&](const auto& m) -> Verdict {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, NetLeave>) {
                return {m.reason == NetLeaveReason::kCheckFailed ? Kind::kCheckFailed : Kind::kLeave, {}};
            } else if constexpr (std::is_same_v<M, NetHello>) {
                return {Kind::kFault, "a second greeting"};
            } else if (role_ != NetRole::kJoin) {
                return {Kind::kFault, "a watcher's message that changes the game"};
            } else if constexpr (std::is_same_v<M, NetName>) {
                if (!nameAsked_) return {Kind::kFault, "a name that was not asked for"};
                // Each name uses up the asking, so another needs a new AskName.
                nameAsked_ = false;
                return {};
            } else {
                const unsigned bit = 1u << m.key;
                const bool down = std::is_same_v<M, NetKeyDown>;
                // A fault when the edge would change nothing: down with the bit set, or up with it
                // clear. Past this test the flip below always moves the bit the right way; key 2
                // down turns 0 into 4.
                if (down == ((keysDown_ & bit) != 0))
                    return {Kind::kFault, down ? "a key held down twice" : "a key let go that was not down"};
                keysDown_ ^= bit;
                return {};
            }
        },
        message);
}

}  // namespace kelda::qt
