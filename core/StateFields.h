// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the game state's fields and window members, in the order of the
// field table, for printing and setting them by name (the replay tool).
#pragma once

#include <string>
#include <vector>

#include "core/GameState.h"

namespace kelda {

struct StateField {
    const char* name;
    int16* integer;   // one of the two is set
    double* number;
};

// Fields of GameState in table order, then AirFace AirFace2 fuelcnt fuelfly flag.
std::vector<StateField> StateFields(GameState& gs, Form1Members& form1);

}  // namespace kelda
