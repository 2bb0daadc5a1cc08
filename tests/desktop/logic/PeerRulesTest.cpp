// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the host takes from a peer: a greeting with the right versions and
// code, then for a joiner only key edges, an asked-for name and leaving, at
// most 100 messages a second; a watcher only leaves. Leaving after a failed
// check is told apart from leaving.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/desktop/logic/PeerRules.h"

namespace kelda::qt {
namespace {

using Kind = PeerRules::Verdict::Kind;

NetHello Hello(NetRole role = NetRole::kJoin) { return {kNetProtocolVersion, role, "AB3XYZ", "1.0"}; }

TEST(PeerRules, GreetingNeedsTheVersionsTheCodeAndAFreeSeat) {
    struct Case {
        const char* what;
        NetHello hello;
        bool seatFree;
        std::optional<NetRefusal> answer;
    };
    auto with = [](auto change) {
        NetHello h = Hello();
        change(h);
        return h;
    };
    const std::vector<Case> cases = {
        {"welcome", Hello(), true, std::nullopt},
        {"a watcher while a player is joined", Hello(NetRole::kWatch), false, std::nullopt},
        {"a second player", Hello(), false, NetRefusal::kPlayerJoined},
        {"wrong code", with([](NetHello& h) { h.code = "AB3XYY"; }), true, NetRefusal::kWrongCode},
        {"other game version", with([](NetHello& h) { h.version = "1.1"; }), true, NetRefusal::kVersion},
        {"other protocol", with([](NetHello& h) { h.protocol = 2; }), true, NetRefusal::kVersion},
    };
    for (const auto& c : cases) {
        PeerRules rules("1.0", "AB3XYZ");
        EXPECT_EQ(rules.Greet(c.hello, c.seatFree), c.answer) << c.what;
        EXPECT_EQ(rules.Greeted(), !c.answer) << c.what;
    }
}

struct Step {
    NetToHost message;
    Kind verdict;
};

void Talk(NetRole role, const std::vector<Step>& steps, bool askName = false) {
    PeerRules rules("1.0", "AB3XYZ");
    ASSERT_EQ(rules.Greet(Hello(role), true), std::nullopt);
    if (askName) rules.AskName();
    std::int64_t now = 0;
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(rules.Take(steps[i].message, now += 20).kind, steps[i].verdict) << "step " << i;
}

TEST(PeerRules, AJoinerSendsKeyEdgesAndOneAskedName) {
    Talk(NetRole::kJoin, {{NetKeyDown{0}, Kind::kTake}, {NetKeyDown{kNetKeyPause}, Kind::kTake},
                         {NetKeyUp{0}, Kind::kTake}, {NetKeyDown{0}, Kind::kTake},
                         {NetName{true, "Al"}, Kind::kTake}, {NetLeave{}, Kind::kLeave}},
        true);
    Talk(NetRole::kJoin, {{NetLeave{NetLeaveReason::kCheckFailed}, Kind::kCheckFailed}});
    // A repeat is the host's to make; an up of a key not down is no edge.
    Talk(NetRole::kJoin, {{NetKeyDown{3}, Kind::kTake}, {NetKeyDown{3}, Kind::kFault}});
    Talk(NetRole::kJoin, {{NetKeyUp{2}, Kind::kFault}});
    Talk(NetRole::kJoin, {{NetName{true, "Al"}, Kind::kFault}});
    Talk(NetRole::kJoin, {{NetName{false, ""}, Kind::kTake}, {NetName{true, "Al"}, Kind::kFault}}, true);
    Talk(NetRole::kJoin, {{Hello(), Kind::kFault}});
}

TEST(PeerRules, AWatcherOnlyLeaves) {
    Talk(NetRole::kWatch, {{NetKeyDown{0}, Kind::kFault}});
    Talk(NetRole::kWatch, {{NetName{true, "Al"}, Kind::kFault}}, true);
    Talk(NetRole::kWatch, {{NetLeave{}, Kind::kLeave}});
    Talk(NetRole::kWatch, {{NetLeave{NetLeaveReason::kCheckFailed}, Kind::kCheckFailed}});
}

TEST(PeerRules, MoreThanAHundredMessagesInASecondEndTheConnection) {
    PeerRules rules("1.0", "AB3XYZ");
    ASSERT_EQ(rules.Greet(Hello(), true), std::nullopt);
    // A hundred a second, kept up, is allowed...
    std::int64_t now = 0;
    for (int i = 0; i < 500; ++i, now += 10)
        ASSERT_EQ(rules.Take(i % 2 ? NetToHost{NetKeyUp{1}} : NetToHost{NetKeyDown{1}}, now).kind, Kind::kTake) << i;
    // ...one more within the same second is not.
    EXPECT_EQ(rules.Take(NetKeyDown{1}, now - 5).kind, Kind::kFault);
}

}  // namespace
}  // namespace kelda::qt
