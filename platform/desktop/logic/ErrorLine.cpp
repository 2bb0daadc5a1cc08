// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/ErrorLine.h"

#include <cstdio>

namespace kelda::qt {

std::string ErrorLine(std::string_view text) {
    std::string line = "kelda: ";
    line.append(text);
    line += '\n';
    return line;
}

// Text and newline go out in one call; the flush matters if stderr has been given a buffer.
void ReportError(std::string_view text) {
    std::fputs(ErrorLine(text).c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace kelda::qt
