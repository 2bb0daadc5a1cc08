// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A real game brought to its game over quickly, with both players in the
// high-score table, and its boxes answered by the test player.
#pragma once

#include <QString>
#include <QStringList>

#include "tests/net/GameProcess.h"

namespace kelda::test {

// Settings for the game under CONFIG_FOLDER (before it starts): the fastest
// speed, and a table whose every place any score passes, 0 included, so the
// tanks running dry end a game that asks both players' names and keeps both.
void SeedQuickGameOver(const QString& configFolder);

// The names in the high-score table under CONFIG_FOLDER, first place first.
QStringList HighScoreNames(const QString& configFolder);

// Answers the boxes the test player reports as they open: OK to a message,
// No to another game. Returns once a name box is open (true) or the game
// has ended (false). SEEN counts the boxes answered so far.
bool AnswerBoxesUntilName(GameProcess& game, int& seen);

}  // namespace kelda::test
