// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Player 2's keys as a joiner over the network holds them. The joiner sends
// only edges, by key index (left, right, up, down, fire); the host hears
// them as player 2's usual keys and makes their repeats itself, as its own
// keyboard would, so the line carries no repeats and a slow line makes
// none. When the joiner goes, whatever it held is let go.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kelda::qt {

class JoinerKeys {
public:
    JoinerKeys(int delayMs, int intervalMs) : delayMs_(delayMs), intervalMs_(intervalMs) {}

    // Player 2's virtual key code for key index 0-4; nothing for any other.
    static std::optional<int> Code(std::uint8_t key);

    // The joiner pressed (or let go of) key index `key` at `nowMs`: the code
    // the game hears go down (or up), if any.
    std::optional<int> Press(std::uint8_t key, std::int64_t nowMs);
    std::optional<int> Release(std::uint8_t key);
    // The repeats due by `nowMs`, as codes, in the order the keys went down;
    // a host that was busy gets one each, not a burst.
    std::vector<int> Repeats(std::int64_t nowMs);
    // The joiner is gone: the codes it held, in the order they went down.
    std::vector<int> ReleaseAll();

private:
    struct Held {
        int code;
        std::int64_t nextMs;
    };
    int delayMs_, intervalMs_;
    std::vector<Held> held_;
};

}  // namespace kelda::qt
