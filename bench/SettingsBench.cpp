// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game over on the desktop platform with a big settings file (another
// section of it holds the bulk): the table read, the name box, the table
// merged and written back in one replacement of the file, the table box.
// The boxes are answered as soon as they show.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "core/Game.h"
#include "platform/desktop/app/QtPlatform.h"
#include "storage/HighScores.h"

namespace {

// Answers each box the moment it is shown: a name for a name box, OK else.
struct AnswerAtOnce : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (auto* ask = qobject_cast<QInputDialog*>(watched)) {
            ask->setTextValue(QStringLiteral("ACE"));
            QTimer::singleShot(0, ask, &QDialog::accept);
        } else if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            QTimer::singleShot(0, box, &QDialog::accept);
        }
        return false;
    }
};

void BM_GameOverWithABigSettingsFile(benchmark::State& st) {
    QTemporaryDir config;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QDir(config.path()).mkpath(QStringLiteral("KELDA"));
    {
        QFile file(config.filePath(QStringLiteral("KELDA/KELDA.ini")));
        file.open(QIODevice::WriteOnly);
        QByteArray bulk = "[SPEED]\nGS=20\n\n[BULK]\n";
        for (int i = 0; bulk.size() < st.range(0) * 1024 * 1024; ++i)
            bulk += "key" + QByteArray::number(i) + "=a value of the desktop's own, kept as it is\n";
        file.write(bulk);
    }
    AnswerAtOnce answers;
    qApp->installEventFilter(&answers);
    {
        kelda::qt::QtPlatform platform;
        kelda::Game game(platform);
        // Start-up reads the speed: the file is read once before the first game.
        platform.ReadSetting("KELDA", "SPEED", "GS", "1");
        platform.CommitSettings();
        short score = 100;
        for (auto _ : st) {
            game.gs.Score1 = ++score;  // a new best every time
            kelda::CheckHighScores(game);
            platform.CommitSettings();
        }
    }
    qApp->removeEventFilter(&answers);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    st.counters["MB"] = static_cast<double>(st.range(0));
}
BENCHMARK(BM_GameOverWithABigSettingsFile)->Arg(11)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
