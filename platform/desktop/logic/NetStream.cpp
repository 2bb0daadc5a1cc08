// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/NetStream.h"

#include "platform/desktop/logic/NetMessages.h"

namespace kelda::qt {
namespace {

// Whole lines as frames of at most a message's bound each; false when a
// line alone is longer than that.
bool Frames(std::string_view lines, std::string& out) {
    // Each pass sends the longest run of whole lines that fits, so short lines share one message.
    while (!lines.empty()) {
        std::size_t cut = lines.size();
        if (cut > kNetMaxLinesBytes) {
            // The search starts at the bound's last index: with a bound of 10, a newline at index
            // 9 gives a cut of 10, just full.
            cut = lines.rfind('\n', kNetMaxLinesBytes - 1);
            if (cut == std::string_view::npos) return false;
            ++cut;
        }
        out += EncodeNet(NetToPeer{NetLines{std::string(lines.substr(0, cut))}});
        lines.remove_prefix(cut);
    }
    return true;
}

}  // namespace

std::string NetStream::Add(std::string_view text) {
    if (broken_) return {};
    partial_.append(text);
    const std::size_t end = partial_.rfind('\n');
    if (end == std::string::npos) {
        broken_ = partial_.size() > kNetMaxLinesBytes;
        return {};
    }
    const std::string_view lines = std::string_view(partial_).substr(0, end + 1);
    std::string frames;
    if (!Frames(lines, frames)) {
        broken_ = true;
        return {};
    }
    // whole_ must run from the start without a gap, so once text has been left out, nothing is
    // kept again.
    if (!tooLong_ && whole_.size() + lines.size() <= kept_) {
        whole_.append(lines);
    } else {
        tooLong_ = true;
        whole_ = std::string();
    }
    // `lines` is a view into partial_, so this erase has to come after its last use.
    partial_.erase(0, end + 1);
    broken_ = partial_.size() > kNetMaxLinesBytes;
    return frames;
}

std::optional<std::string> NetStream::FromStart() const {
    if (tooLong_ || broken_) return std::nullopt;
    std::string frames;
    // The result needs no check: whole_ holds only lines that Frames has already accepted.
    Frames(whole_, frames);
    return frames;
}

}  // namespace kelda::qt
