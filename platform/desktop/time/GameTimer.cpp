// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/time/GameTimer.h"

#include <QDateTime>

#include <cstdio>

#include "platform/desktop/logic/Clocks.h"

namespace kelda::qt {

GameTimer::GameTimer(QObject* parent, DeadlineTimer::MakeTimerFd make)
    : QObject(parent), timer_([this] { OnDeadline(); }, nullptr, make) {
    if (qEnvironmentVariable("KELDA_TICK_STATS") == QLatin1String("1"))
        stats_ = std::make_unique<TickStats>();
    // Nothing is armed until the game sets the timer: start-up turns it off first.
}

GameTimer::~GameTimer() {
    if (stats_) std::fprintf(stderr, "KELDA tick stats: %s\n", StatsLine().c_str());
}

std::string GameTimer::StatsLine() const {
    if (!stats_) return {};
    // Over the program's whole life, as its CPU time is: the timer itself
    // is made only after the libraries have loaded and threads have started.
    return stats_->Summary(ProcessCpuSeconds(), ProcessLifeSeconds());
}

void GameTimer::NoteFirstFrame() const {
    if (!stats_) return;
    std::fprintf(stderr, "KELDA first frame at %.3f (Unix time)\n",
                 static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
}

void GameTimer::SetEnabled(bool on) {
    enabled_ = on;
    Restart();
}

void GameTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Restart();
}

void GameTimer::Shutdown() {
    shutDown_ = true;
    timer_.Stop();
}

void GameTimer::Restart() {
    if (stats_) stats_->Break();
    if (!enabled_ || shutDown_) {
        timer_.Stop();
        return;
    }
    ticks_.Start(MonotonicNs(), interval_);
    timer_.StartAt(ticks_.DueNs());
}

void GameTimer::OnDeadline() {
    if (!enabled_ || shutDown_) return;
    std::int64_t now = MonotonicNs();
    if (!ticks_.Due(now)) {
        timer_.StartAt(ticks_.DueNs());
        return;
    }
    // The next event is armed before the tick runs: if it falls while the
    // tick is still busy (a message box of its own), the handler drops it.
    ticks_.Ticked(now);
    timer_.StartAt(ticks_.DueNs());
    const bool ticked = handler_ && handler_();
    if (!stats_) return;
    if (!ticked) {
        stats_->NoTick();
        return;
    }
    stats_->Ticked(now);
    // A tick that held a box or a dialog: the wait in it is no interval.
    if (MonotonicNs() - now > ticks_.PeriodNs()) stats_->Break();
}

}  // namespace kelda::qt
