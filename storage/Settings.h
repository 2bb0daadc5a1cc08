// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// modAPI: the only access to the settings store.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"

namespace kelda {

// Reads a value; a missing key or an empty stored text gives the default.
std::string LoadValue(Game& g, const std::string& app, const std::string& section,
                      const std::string& key, const std::string& defaultText);
// Writes a value; returns "Completed", or "Error" when the store refused it.
// The store may only stage it: CommitValues puts it in place.
std::string SaveValue(Game& g, const std::string& app, const std::string& section,
                      const std::string& key, const std::string& value);
std::string SaveValue(Game& g, const std::string& app, const std::string& section,
                      const std::string& key, long value);
// Puts every value written since the last commit in place; false when one
// of them was refused or could not be put in place.
bool CommitValues(Game& g);

// Every key the game keeps under "KELDA", as section and key: the game
// speed, then the high-score table's name and score of each place.
std::vector<std::pair<std::string, std::string>> StoredKeys();

// The stored game speed as a timer interval: a decimal number rounded to
// whole milliseconds and clamped into 1 … 500 (however large it is, infinity
// included); anything that is not a number reads as 1.
int GameSpeedFromText(const std::string& text);

}  // namespace kelda
