// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/GameSpeed.h"

#include <algorithm>

#include "storage/Settings.h"

namespace kelda {

void mnuGS_Click(Game& g) {
    // Load: the scroll bar starts at the interval in force, shown within its range.
    int value = std::clamp(g.platform.TimerInterval(), kGameSpeedMin, kGameSpeedMax);
    value = g.platform.ShowGameSpeedDialog(value);
    // OK: the new speed applies from the next tick on and is remembered.
    g.platform.SetTimerInterval(value);
    SaveValue(g, "KELDA", "SPEED", "GS", value);
    CommitValues(g);  // a speed that is not kept is no matter for the game
}

}  // namespace kelda
