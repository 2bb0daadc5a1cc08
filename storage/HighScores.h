// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shared ten-place high-score table in the settings store.
#pragma once

#include "core/Game.h"

namespace kelda {

// What each player's name is asked with at game over.
inline constexpr const char* kPlayerOneNamePrompt = "INPUT NAME Player 1:";
inline constexpr const char* kPlayerTwoNamePrompt = "INPUT NAME Player 2:";

void CheckHighScores(Game& g);  // game over: names, sort, store, show
void mnuHS_Click(Game& g);      // lists the stored table
void mnuClear_Click(Game& g);   // resets it after a question

}  // namespace kelda
