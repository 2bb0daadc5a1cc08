// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text read while it grows: every byte comes out once and in order, however
// the pieces and the reads interleave, and the places read and held count
// the whole text, not what is still kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/logic/GrowingText.h"

namespace kelda::qt {
namespace {

// Reads up to `count` bytes, as a line reader does, byte by byte.
std::string ReadSome(GrowingText& text, std::size_t count) {
    std::string got;
    while (got.size() < count) {
        const auto c = text.sbumpc();
        if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) break;
        got += std::streambuf::traits_type::to_char_type(c);
    }
    return got;
}

TEST(GrowingText, EveryByteComesOutOnceInOrderHoweverPiecesAndReadsMix) {
    struct Step {
        std::string piece;  // appended, then
        std::size_t read;   // this many bytes read (fewer at the end)
    };
    const std::vector<std::vector<Step>> runs = {
        {{"tick 5\n", 100}, {"key down 37\n", 100}},      // each read to the end
        {{"abcdef\n", 2}, {"ghi\n", 1}, {"", 100}},       // little read, the front kept
        {{"0123456789\n", 9}, {"x\n", 1}, {"yz\n", 3}},   // most read: the front let go
        {{std::string(1000, 'a'), 999}, {"b", 1}, {"c", 5}},
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        GrowingText text;
        std::string whole, got;
        for (const Step& step : runs[r]) {
            text.Append(step.piece);
            whole += step.piece;
            got += ReadSome(text, step.read);
            EXPECT_EQ(text.Read(), got.size()) << "run " << r;
            EXPECT_EQ(text.Size(), whole.size()) << "run " << r;
        }
        got += ReadSome(text, whole.size());
        EXPECT_EQ(got, whole) << "run " << r;
        EXPECT_EQ(text.Read(), whole.size()) << "run " << r;
    }
}

TEST(GrowingText, ResetStartsOverFromTheNewText) {
    GrowingText text;
    text.Append("old text\n");
    ReadSome(text, 6);
    text.Reset("new\n");
    EXPECT_EQ(text.Read(), 0u);
    EXPECT_EQ(text.Size(), 4u);
    EXPECT_EQ(ReadSome(text, 100), "new\n");
}

}  // namespace
}  // namespace kelda::qt
