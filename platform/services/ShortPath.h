// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The short form of a path on a system without 8.3 names: the path itself.
#pragma once

#include <string>

namespace kelda {

// Writes the short form of an existing file's path into buffer and returns
// its length; 0 when the file does not exist; the size needed (terminator
// included) when it does not fit into bufferSize characters.
inline int CopyShortPath(const std::string& longPath, bool exists, std::string& buffer, int bufferSize) {
    buffer.clear();
    if (!exists) return 0;
    int needed = static_cast<int>(longPath.size());
    if (needed + 1 > bufferSize) return needed + 1;
    buffer = longPath;
    return needed;
}

}  // namespace kelda
