// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A one-shot timer that fires at a point of the monotonic clock given to the
// nanosecond (a Linux timerfd watched by the event loop): a period of
// 16.67 ms is kept as it is, not rounded to whole milliseconds. Where no
// timerfd can be made, a plain Qt timer of whole milliseconds stands in:
// the game ticks less evenly, but it ticks.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "platform/desktop/logic/Clocks.h"

class QSocketNotifier;
class QTimer;

namespace kelda::qt {

class DeadlineTimer : public QObject {
    Q_OBJECT
public:
    // Makes the timerfd (timerfd_create's signature); tests pass one that fails.
    using MakeTimerFd = int (*)(int clock, int flags);

    explicit DeadlineTimer(std::function<void()> fired, QObject* parent = nullptr, MakeTimerFd make = nullptr);
    ~DeadlineTimer() override;
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;

    // Fires once at `deadlineNs` (at once when it has passed); replaces any
    // deadline set before.
    void StartAt(std::int64_t deadlineNs);
    void Stop();
    bool Active() const { return active_; }

private:
    void OnReadable();
    void ArmFallback();
    void Fire();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* fallback_ = nullptr;  // only without a timerfd
    std::int64_t deadlineNs_ = 0;
    std::function<void()> fired_;
    bool active_ = false;
};

}  // namespace kelda::qt
