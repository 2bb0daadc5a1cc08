// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one door from the window into the game: a directive that acts runs the
// handler the window would call for it, on the replay's platform and on the
// desktop alike.
#pragma once

#include "core/Game.h"
#include "platform/scripted/Directive.h"
#include "platform/services/WindowProcedures.h"

namespace kelda {

// A notification goes to the main window's current procedure (`window`),
// which the game may have hooked. A tick is one timer event whatever its
// count: the runner repeats it. Set-up, state and expect directives are the
// runner's own and call nothing.
void Deliver(Game& game, const Directive& event, WindowProcedures& window);

}  // namespace kelda
