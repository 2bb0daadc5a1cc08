// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Points the settings at a test's own folder, so no test reaches the user's.
#pragma once

#include <QSettings>
#include <QString>
#include <QtGlobal>

namespace kelda::qt {

// The environment for the game's settings file, and QSettings' own path for
// tests that read the file the way Qt would.
inline void UseConfigFolder(const QString& path) {
    qputenv("XDG_CONFIG_HOME", path.toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

}  // namespace kelda::qt
