// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test player loaded into the real game presses and lets go of keys at
// its playfield and closes its window, in the order given.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/net/GameProcess.h"

namespace kelda::test {
namespace {

TEST(TestPlayer, DrivesTheRealGameInOrder) {
    QTemporaryDir files;
    const QString recording = files.filePath("game.kelda");
    GameProcess game({"--record", recording}, GameProcess::Player::kPreloaded);
    ASSERT_TRUE(game.WaitForError("player: ready\n")) << game.Errors().toStdString();
    for (const char* order : {"press F5", "press Left", "release Left", "press Ctrl", "close"}) game.Order(order);
    EXPECT_EQ(game.WaitForExit(), 0) << game.Errors().toStdString();
    EXPECT_FALSE(game.Errors().contains("player: cannot")) << game.Errors().toStdString();

    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList keys;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("key") || line.startsWith("click")) keys << QString::fromUtf8(line);
    EXPECT_EQ(keys.join(" | ").toStdString(),
              "keydown 116 | click mnuNewGame | keydown 37 | keyup 37 | keydown 17 | click mnuExit");
}

}  // namespace
}  // namespace kelda::test
