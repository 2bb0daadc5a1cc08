// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game forms asset paths as AppFolder + "\NAME"; on this system the
// backslash is a folder separator.
#pragma once

#include <QString>
#include <string>

namespace kelda::qt {

inline QString NativePath(const std::string& gamePath) {
    QString path = QString::fromStdString(gamePath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

}  // namespace kelda::qt
