// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game forms asset paths as AppFolder + "\NAME"; on this system the
// backslash is a folder separator.
#pragma once

#include <algorithm>
#include <string>

namespace kelda::qt {

inline std::string NativePath(std::string gamePath) {
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    return gamePath;
}

}  // namespace kelda::qt
