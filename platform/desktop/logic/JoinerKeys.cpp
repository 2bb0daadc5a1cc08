// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/JoinerKeys.h"

#include <algorithm>
#include <array>

#include "core/KeyCodes.h"

namespace kelda::qt {

// The index is the place in this table, so its order is part of what the joiner sends: 2, up,
// gives vbKeyW.
std::optional<int> JoinerKeys::Code(std::uint8_t key) {
    static constexpr std::array<int, 5> kPlayer2 = {vbKeyA, vbKeyD, vbKeyW, vbKeyS, vbKeySpace};
    if (key >= kPlayer2.size()) return std::nullopt;
    return kPlayer2[key];
}

std::optional<int> JoinerKeys::Press(std::uint8_t key, std::int64_t nowMs) {
    const auto code = Code(key);
    if (!code) return std::nullopt;
    // A second press without a release between gives nothing and does not put off the key's next
    // repeat.
    if (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.code == *code; })) return std::nullopt;
    held_.push_back({*code, nowMs + delayMs_});
    return code;
}

// A release without a press gives nothing, so the game hears no key go up that it did not hear go
// down.
std::optional<int> JoinerKeys::Release(std::uint8_t key) {
    const auto code = Code(key);
    if (!code) return std::nullopt;
    const auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.code == *code; });
    if (it == held_.end()) return std::nullopt;
    held_.erase(it);
    return code;
}

std::vector<int> JoinerKeys::Repeats(std::int64_t nowMs) {
    std::vector<int> due;
    for (Held& h : held_) {
        if (h.nextMs > nowMs) continue;
        due.push_back(h.code);
        // Due at 1000 with an interval of 33: asked at 1010, the next is due at 1033, keeping the
        // pace; asked at 5000, it is due at 5001, and the missed ones are dropped.
        h.nextMs = std::max(h.nextMs + intervalMs_, nowMs + 1);
    }
    return due;
}

std::vector<int> JoinerKeys::ReleaseAll() {
    std::vector<int> codes;
    for (const Held& h : held_) codes.push_back(h.code);
    held_.clear();
    return codes;
}

}  // namespace kelda::qt
