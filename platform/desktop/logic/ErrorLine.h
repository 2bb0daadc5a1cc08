// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every line the program writes on the standard error about a fault or a
// warning has one form, "kelda: TEXT", so scripts and people can find it.
#pragma once

#include <string>
#include <string_view>

namespace kelda::qt {

// "kelda: TEXT\n", for a caller that writes it later.
std::string ErrorLine(std::string_view text);
// Writes ErrorLine(text) on the standard error at once.
void ReportError(std::string_view text);

}  // namespace kelda::qt
