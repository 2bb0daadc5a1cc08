// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/logic/HeldKeys.h"

#include <algorithm>

namespace kelda::qt {

// A key is in down_ exactly while it has a holder; Press adds it with its first one and Release
// removes it with its last.
bool HeldKeys::Press(Source source, int code) {
    auto key = std::find_if(down_.begin(), down_.end(), [code](const Key& k) { return k.code == code; });
    if (key == down_.end()) {
        down_.push_back(Key{code, {source}});
        return true;
    }
    // A source is listed once however often it presses, as with a keyboard's repeats, so one
    // Release is enough to let go.
    if (std::find(key->holders.begin(), key->holders.end(), source) == key->holders.end())
        key->holders.push_back(source);
    return false;
}

bool HeldKeys::Release(Source source, int code) {
    auto key = std::find_if(down_.begin(), down_.end(), [code](const Key& k) { return k.code == code; });
    if (key == down_.end()) return false;
    auto holder = std::find(key->holders.begin(), key->holders.end(), source);
    if (holder == key->holders.end()) return false;
    key->holders.erase(holder);
    if (!key->holders.empty()) return false;
    // erase keeps the order of the other keys, which the lists of released keys follow.
    down_.erase(key);
    return true;
}

std::vector<int> HeldKeys::ReleaseSource(Source source) {
    std::vector<int> up;
    // Goes through a copy, because Release erases from down_ on the way. Keys another source still
    // holds stay down and are not returned.
    for (const Key& key : std::vector<Key>(down_))
        if (Release(source, key.code)) up.push_back(key.code);
    return up;
}

// Each key is listed once, however many sources held it.
std::vector<int> HeldKeys::ReleaseAll() {
    std::vector<int> up;
    up.reserve(down_.size());
    for (const Key& key : down_) up.push_back(key.code);
    down_.clear();
    return up;
}

bool HeldKeys::IsDown(int code) const {
    return std::any_of(down_.begin(), down_.end(), [code](const Key& k) { return k.code == code; });
}

}  // namespace kelda::qt
