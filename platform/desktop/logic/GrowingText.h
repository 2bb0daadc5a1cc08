// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text that is read from the front while more arrives at the back, as a
// stream buffer for a reader: what has been read is let go in large steps,
// so a long stream arriving in many pieces costs time in proportion to its
// length, not to its length times the pieces.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace kelda::qt {

class GrowingText : public std::streambuf {
public:
    // Starts over with `text`, none of it read.
    void Reset(std::string text);
    void Append(std::string_view more);
    // Bytes read since the start, and bytes appended: a place in the whole
    // text, which keeps its meaning as the front is let go.
    std::size_t Read() const { return dropped_ + static_cast<std::size_t>(gptr() - eback()); }
    std::size_t Size() const { return dropped_ + text_.size(); }

protected:
    int_type underflow() override;

private:
    void Point(std::size_t at);

    std::string text_;
    std::size_t dropped_ = 0;  // read bytes no longer held
};

}  // namespace kelda::qt
