// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every program of Qt tests sets up before its tests: one QApplication
// for the whole run on the window system given, no sound device unless the
// run names one, and a cache folder of the run's own for whatever the tests
// render, never the user's.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace kelda::qt {

inline int RunQtTests(int argc, char** argv, const QByteArray& windowSystem) {
    qputenv("QT_QPA_PLATFORM", windowSystem);
    if (qgetenv("SDL_AUDIODRIVER").isEmpty()) qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir cache;
    if (!cache.isValid()) return 1;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace kelda::qt
