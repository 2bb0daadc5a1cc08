// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard's auto-repeat: how long a key is held before it repeats, and
// how often it repeats then.
#pragma once

namespace kelda::qt {

struct KeyRepeat {
    int delayMs;
    int intervalMs;
};

// The X server's own setting on X11; elsewhere Qt's rate after the X
// server's default delay.
KeyRepeat KeyboardRepeat();

}  // namespace kelda::qt
