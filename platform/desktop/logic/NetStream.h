// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The host's game as its peers receive it: the text a recording of it would
// hold, cut into Lines messages of whole lines as the recorder writes them,
// and kept from its start for a peer that joins later. What is kept has a
// bound; beyond it no one can join any more, while those joined go on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelda::qt {

class NetStream {
public:
    static constexpr std::size_t kDefaultKept = std::size_t{64} << 20;

    explicit NetStream(std::size_t kept = kDefaultKept) : kept_(kept) {}

    // Text the recorder wrote. Returns the frames for every peer now, whole
    // lines only (a line not ended yet waits); empty when there are none.
    std::string Add(std::string_view text);
    // A line longer than a message holds came: no peer can follow the game
    // from there on, and Add returns nothing more.
    bool Broken() const { return broken_; }

    // The frames of the whole stream so far, for a peer that joins now;
    // nothing once the stream is longer than is kept, or broken.
    std::optional<std::string> FromStart() const;

private:
    std::size_t kept_;
    std::string whole_;    // the whole lines so far, while within the bound
    std::string partial_;  // the line not ended yet
    bool tooLong_ = false, broken_ = false;
};

}  // namespace kelda::qt
