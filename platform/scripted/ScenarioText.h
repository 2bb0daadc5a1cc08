// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The TEXT of a `setting` or `answer text` line: any stored value or typed
// name on one line. A backslash starts an escape: "\\" a backslash, "\r" a
// carriage return, "\n" a line feed; before anything else, or at the end,
// it stands for itself.
#pragma once

#include <string>

namespace kelda {

std::string EscapeScenarioText(const std::string& text);
std::string UnescapeScenarioText(const std::string& text);

}  // namespace kelda
