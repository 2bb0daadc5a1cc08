// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Quitting on the desktop platform: from Esc in a running game, through the
// unload handler (the music closed, the window unhooked, its ten thousand
// yields) to the end of the program, in the real window with its music open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"

namespace {

void SendKey(QWidget* to, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

void BM_UnloadFromEsc(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        auto host = std::make_unique<kelda::qt::GameHost>();
        host->SetExit([](int) {});
        if (!host->Start()) {
            st.SkipWithError("the game could not start: are its files beside the program?");
            return;
        }
        QWidget* field = host->Window().PlayfieldWidget();
        SendKey(field, Qt::Key_F5);
        host->TimerEvent();  // one frame drawn and waiting to be shown
        QApplication::processEvents();
        st.ResumeTiming();

        SendKey(field, Qt::Key_Escape, QStringLiteral("\x1b"));

        st.PauseTiming();
        if (!host->Ended()) {
            st.SkipWithError("Esc did not end the program");
            return;
        }
        host.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_UnloadFromEsc)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
