// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A key's name as the keyboard layout in use prints it on the key.
#pragma once

#include <QString>

#include "platform/desktop/input/KeyBindings.h"

namespace kelda::qt {

// On X11 a key known by its place is looked up in the layout in use, so W's
// place reads "Z" on AZERTY; elsewhere, and for keys that type no character
// (arrows, Ctrl), the name goes by Qt's key. A Ctrl, Shift or Alt known by its
// place says which side it is on; one known by meaning alone reads "Ctrl
// (either)".
QString KeyName(const PhysicalKey& key);

}  // namespace kelda::qt
