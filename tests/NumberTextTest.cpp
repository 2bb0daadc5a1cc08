// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NumberText.h"

#include <gtest/gtest.h>

namespace kelda {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

// Passes the point explicitly because the expected texts are written with one.
TEST_P(NumberTextTest, FifteenSignificantDigitsInPlainNotation) {
    EXPECT_EQ(NumberText(GetParam().value, '.'), GetParam().text);
}

// Subtracts step by step on purpose. 0.01 has no exact binary form, so each step adds a little
// rounding error, and after 50 steps the fifteenth digit shows it. A single subtraction of ticks *
// 0.01 would not build up the same error.
double FuelAfterBurns(int ticks) {
    double fuel = 7.0;
    for (int i = 0; i < ticks; ++i) fuel -= 0.01;
    return fuel;
}

// Zeros before the first nonzero digit do not count towards the fifteen, so the tiny value keeps
// all its digits. Neither it nor 1e20 switches to an exponent, and trailing zeros are dropped, so
// 30 has no point.
INSTANTIATE_TEST_SUITE_P(Values, NumberTextTest,
                         ::testing::Values(NumberCase{5, "5"}, NumberCase{4.5, "4.5"}, NumberCase{30, "30"},
                                           NumberCase{-1, "-1"}, NumberCase{-100, "-100"}, NumberCase{0, "0"},
                                           NumberCase{FuelAfterBurns(1), "6.99"},
                                           NumberCase{FuelAfterBurns(3), "6.97"},
                                           NumberCase{FuelAfterBurns(50), "6.50000000000001"},
                                           NumberCase{FuelAfterBurns(100), "6.00000000000002"},
                                           NumberCase{1.04940361955741e-13, "0.000000000000104940361955741"},
                                           NumberCase{0.0001, "0.0001"}, NumberCase{123456, "123456"},
                                           NumberCase{1e20, "100000000000000000000"}));

// An exact 6.5 would print as "6.5". The rounding error far to the right keeps the zeros in
// between, so cutting to five characters gives "6.500".
TEST(NumberText, FuelShowsTheRoundingOfRepeatedBurnsInItsFirstFiveCharacters) {
    EXPECT_EQ(NumberText(FuelAfterBurns(50), '.').substr(0, 5), "6.500");
    EXPECT_EQ(NumberText(FuelAfterBurns(100), '.').substr(0, 5), "6.000");
}

TEST(NumberText, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(NumberText(4.5, ','), "4,5");
    // A whole number has no separator at all, whichever one is asked for.
    EXPECT_EQ(NumberText(30.0, ','), "30");
    EXPECT_EQ(NumberText(-32768), "-32768");
}

}  // namespace
}  // namespace kelda
