// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/GrowingText.h"

namespace kelda::qt {

void GrowingText::Reset(std::string text) {
    text_ = std::move(text);
    dropped_ = 0;
    Point(0);
}

void GrowingText::Append(std::string_view more) {
    std::size_t at = static_cast<std::size_t>(gptr() - eback());
    // Only once the read part is the larger one: each byte is moved at most
    // about once on average.
    if (at > 0 && at >= text_.size() / 2) {
        text_.erase(0, at);
        dropped_ += at;
        at = 0;
    }
    text_.append(more);
    Point(at);
}

GrowingText::int_type GrowingText::underflow() {
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

void GrowingText::Point(std::size_t at) {
    char* begin = text_.data();
    setg(begin, begin + at, begin + text_.size());
}

}  // namespace kelda::qt
