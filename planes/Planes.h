// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Each player's step: fire, fly the single shot, move, draw shot and plane.
#pragma once

#include "core/Game.h"

namespace kelda {

void PLANE1(Game& g);
void PLANE2(Game& g);

}  // namespace kelda
