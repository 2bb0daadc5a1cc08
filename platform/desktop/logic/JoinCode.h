// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The code a host gives out and a joiner types: six characters from an
// alphabet without look-alikes (no 0/O, 1/I/L), drawn from the system's
// random source, so that a stranger on the network cannot guess it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelda::qt {

inline constexpr std::string_view kJoinCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

std::string NewJoinCode();
// The code as typed, in capitals, if it can be one (any case is taken).
std::optional<std::string> TypedJoinCode(std::string_view typed);
// Compares in a time that does not depend on where they differ.
bool SameJoinCode(std::string_view given, std::string_view code);

}  // namespace kelda::qt
