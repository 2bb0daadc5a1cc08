// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game state as the replay prints and checks it: every field of the
// field table, then Timer1's flag and interval and the Pause item's caption,
// each as NAME and the text of its value.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"

namespace kelda {

using StateValue = std::pair<std::string, std::string>;  // NAME, value text

std::vector<StateValue> StateValues(Game& g);
// "state NAME=VALUE …", without a line feed.
std::string StateLine(Game& g);
// "NAME=VALUE …" of every value, as an expect line takes them.
std::string StateAssignments(Game& g);

// The first of `expected` (NAME, value text) that the state does not hold,
// as "NAME is ACTUAL, expected VALUE"; empty when all hold.
std::string FirstUnheld(Game& g, const std::vector<std::pair<std::string, std::string>>& expected);
// Sets a field of the field table by name (a 16-bit field takes the value
// as an integer); false for a name that is not one.
bool SetStateField(Game& g, const std::string& name, double value);

// The names of a state line, and whether NAME holds a 16-bit integer of the
// field table (the fields `set` takes are those of the field table).
bool IsStateName(const std::string& name);
bool IsSettableField(const std::string& name, bool& integer);

}  // namespace kelda
