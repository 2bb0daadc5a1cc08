// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// frmGZ, the game speed dialog: the timer interval in milliseconds, 1 … 500.
#pragma once

#include "core/Game.h"

namespace kelda {

// The range of the game speed: milliseconds between two ticks.
constexpr int kGameSpeedMin = 1;
constexpr int kGameSpeedMax = 500;

void mnuGS_Click(Game& g);

}  // namespace kelda
