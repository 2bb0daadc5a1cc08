// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Places in the playfield that more than one rule names.
#pragma once

#include "core/GameState.h"

namespace kelda {

// Where a crashed plane, and a shot that has hit, are parked: off the field.
constexpr int16 kOffField = -100;

// The landscape's offset at the start of a game and of each scroll cycle.
constexpr int16 kScrollRestart = 450;

}  // namespace kelda
