// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a scenario of directives against the game on the scripted platform
// and writes the trace (the kelda-replay contract).
#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace kelda {

// Exit status: 0 the scenario ran to its end or the program ended; 1 the
// program failed; 2 a scenario fault, 3 an expect line that does not hold
// (one message on `errors`, naming the line).
int RunScenario(std::istream& scenario, std::ostream& trace, std::ostream& errors);
int RunScenarioText(const std::string& scenario, std::string& trace, std::string& errors);

}  // namespace kelda
