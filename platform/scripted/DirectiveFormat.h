// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a directive as the scenario line that the reader reads back as the
// same directive (line numbers aside): the recorder's way of writing what
// the window told the game.
#pragma once

#include <string>

#include "platform/scripted/Directive.h"

namespace kelda {

// The line without its line feed. The TEXT of `registry` and the PATH of
// `exists` are written as they are (the format has no escape for them), so
// one that holds a line feed or ends in a carriage return does not read back.
std::string FormatDirective(const Directive& directive);

// Numbers of a `random` line: the shortest plain decimal text that reads
// back as the same double (at most 17 significant digits).
std::string RandomText(double value);

}  // namespace kelda
