// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests on a screen of 1920 x 1080 pixels: Qt's offscreen platform with a
// screen of that size in place of its own 800 x 600.
#include <QTemporaryFile>

#include "tests/QtTestMain.h"

int main(int argc, char** argv) {
    QTemporaryFile config;
    if (!config.open()) return 1;
    config.write(R"({"screens": [{"name": "FullHD", "x": 0, "y": 0, "width": 1920, "height": 1080,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.flush();
    return kelda::qt::RunQtTests(argc, argv, "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}
