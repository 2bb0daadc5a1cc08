// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt tests, offscreen unless the run names another window system.
#include "tests/QtTestMain.h"

int main(int argc, char** argv) {
    const QByteArray named = qgetenv("QT_QPA_PLATFORM");
    return kelda::qt::RunQtTests(argc, argv, named.isEmpty() ? QByteArrayLiteral("offscreen") : named);
}
