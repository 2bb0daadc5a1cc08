// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Join codes: drawn afresh each time from the unambiguous alphabet, typed in
// any case, and equal only when every character is.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/desktop/logic/JoinCode.h"
#include "platform/desktop/logic/NetMessages.h"

namespace kelda::qt {
namespace {

TEST(JoinCode, IsDrawnAfreshFromTheAlphabet) {
    std::set<std::string> codes;
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string code = NewJoinCode();
        ASSERT_EQ(code.size(), kNetJoinCodeLength);
        for (char c : code) {
            ASSERT_NE(kJoinCodeAlphabet.find(c), std::string_view::npos) << code;
            seen.insert(c);
        }
        codes.insert(code);
    }
    // 31^6 codes: 200 draws from a real source all differ, and use nearly
    // every character (a fixed seed or a short draw would not).
    EXPECT_EQ(codes.size(), 200u);
    EXPECT_EQ(seen.size(), kJoinCodeAlphabet.size());
}

TEST(JoinCode, TypedInAnyCaseButOnlyFromTheAlphabet) {
    EXPECT_EQ(TypedJoinCode("ab3xyz"), "AB3XYZ");
    EXPECT_EQ(TypedJoinCode("AB3XYZ"), "AB3XYZ");
    for (const char* bad : {"AB3XY", "AB3XYZZ", "AB0XYZ", "ABIXYZ", "AB XYZ", ""})
        EXPECT_EQ(TypedJoinCode(bad), std::nullopt) << bad;
}

TEST(JoinCode, SameOnlyWhenEveryCharacterIs) {
    EXPECT_TRUE(SameJoinCode("AB3XYZ", "AB3XYZ"));
    for (const char* other : {"AB3XYY", "BB3XYZ", "AB3XY", "AB3XYZZ", "", "ab3xyz"})
        EXPECT_FALSE(SameJoinCode(other, "AB3XYZ")) << other;
}

}  // namespace
}  // namespace kelda::qt
