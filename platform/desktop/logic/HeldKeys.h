// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which of the game's keys are down, and who holds them. Several sources can
// hold a key (the keyboard, a gamepad): the key is down while any of them
// holds it, and the game hears of its release only when the last one lets go.
#pragma once

#include <vector>

namespace kelda::qt {

class HeldKeys {
public:
    using Source = int;
    static constexpr Source kKeyboard = 0;

    // `source` holds `code` from now on. True when no source held it before.
    bool Press(Source source, int code);
    // `source` lets go of `code`. True when that was the last source holding
    // it, so the key is now up; false also when `source` did not hold it.
    bool Release(Source source, int code);
    // `source` lets go of everything it holds (a pad that went away); the
    // keys now up, in the order they went down.
    std::vector<int> ReleaseSource(Source source);
    // Every source lets go of everything; the keys, in the order they went down.
    std::vector<int> ReleaseAll();

    bool IsDown(int code) const;

private:
    struct Key {
        int code;
        std::vector<Source> holders;
    };
    std::vector<Key> down_;  // in the order the keys went down
};

}  // namespace kelda::qt
