// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/net/GameOver.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "tests/net/WaitFor.h"

namespace kelda::test {
namespace {

QString SettingsFile(const QString& configFolder) { return configFolder + "/KELDA/KELDA.ini"; }

// The boxes the test player has said opened, in order.
QStringList BoxesOpened(const GameProcess& game) {
    QStringList boxes;
    for (const QString& line : game.Errors().split('\n'))
        if (line.startsWith("player: box ") && line != "player: box gone") boxes << line.mid(12);
    return boxes;
}

}  // namespace

void SeedQuickGameOver(const QString& configFolder) {
    QDir().mkpath(configFolder + "/KELDA");
    QFile file(SettingsFile(configFolder));
    if (!file.open(QIODevice::WriteOnly)) return;
    // Every place below any score: both new entries stay in the table
    // whatever each player scores, since a tie loses to an older entry.
    QByteArray table = "[SPEED]\nGS=1\n[HSX]\n";
    for (int place = 1; place <= 10; ++place) {
        const QByteArray n = QByteArray::number(place);
        table += n + "P=LOW\n" + n + "S=-1\n";
    }
    file.write(table);
}

QStringList HighScoreNames(const QString& configFolder) {
    QSettings settings(SettingsFile(configFolder), QSettings::IniFormat);
    QStringList names;
    for (int place = 1; place <= 10; ++place) names << settings.value(QString("HSX/%1P").arg(place)).toString();
    return names;
}

bool AnswerBoxesUntilName(GameProcess& game, int& seen) {
    for (;;) {
        QStringList boxes;
        WaitFor([&] {
            boxes = BoxesOpened(game);
            return boxes.size() > seen || !game.Running();
        });
        if (boxes.size() <= seen) return false;
        if (boxes[seen++] == "name") return true;
        // Which message it is does not matter: a box without No takes the OK
        // that follows, the question of another game takes the No.
        game.Order("answer No");
        game.Order("answer OK");
    }
}

}  // namespace kelda::test
