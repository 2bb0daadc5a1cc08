// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Timer1 on Qt: a one-shot deadline timer re-armed from a TickClock on the
// monotonic clock, so short intervals tick once a display frame (16.67 ms,
// to the nanosecond) and long ones at their own rate.
// With KELDA_TICK_STATS=1 in the environment the timer counts the ticks the
// game ran, keeps the intervals between them and prints them, with the
// process's share of a core over its whole life, to the standard error when
// it goes; it also prints the wall-clock time of the window's first frame
// when that is painted.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/time/DeadlineTimer.h"
#include "platform/desktop/logic/TickClock.h"
#include "platform/desktop/logic/TickStats.h"

namespace kelda::qt {

class GameTimer : public QObject {
    Q_OBJECT
public:
    explicit GameTimer(QObject* parent = nullptr, DeadlineTimer::MakeTimerFd make = nullptr);
    ~GameTimer() override;

    // Called on every timer event while enabled. The receiver decides whether
    // a tick runs (none while one is already running) and says whether one did.
    void SetHandler(std::function<bool()> handler) { handler_ = std::move(handler); }

    // Both take effect at once and start a fresh period.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    void SetInterval(int milliseconds);
    int Interval() const { return interval_; }
    // Stops for good: no event after this one.
    void Shutdown();
    // Notes, for the statistics, that the first frame has been painted now.
    void NoteFirstFrame() const;
    // The statistics, null unless asked for, and the line printed of them.
    const TickStats* Stats() const { return stats_.get(); }
    std::string StatsLine() const;

private:
    void Restart();
    void OnDeadline();

    DeadlineTimer timer_;
    TickClock ticks_;
    std::unique_ptr<TickStats> stats_;  // only when asked for
    std::function<bool()> handler_;
    bool enabled_ = true;  // Timer1 as designed: on, 1 ms; start-up switches it off
    int interval_ = 1;
    bool shutDown_ = false;
};

}  // namespace kelda::qt
