// frmGZ, the game speed dialog: the timer interval in milliseconds, 1 … 500.
#pragma once

#include "core/Game.h"

namespace kelda {

void mnuGS_Click(Game& g);

}  // namespace kelda
