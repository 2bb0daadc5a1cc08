// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule by which numbers become text for the players.
#pragma once

#include <string>

namespace kelda {

// An integer: its plain decimal digits.
std::string NumberText(int value);
// A double: rounded to 15 significant digits, trailing zeros dropped, plain
// decimal notation (also for very small values), with the given separator.
std::string NumberText(double value, char decimalSeparator);

}  // namespace kelda
