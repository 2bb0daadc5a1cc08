// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A one-shot timer that fires at a point of the monotonic clock given to the
// nanosecond (a Linux timerfd watched by the event loop): a period of
// 16.67 ms is kept as it is, not rounded to whole milliseconds.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "platform/qt/Clocks.h"

class QSocketNotifier;

namespace kelda::qt {

class DeadlineTimer : public QObject {
    Q_OBJECT
public:
    explicit DeadlineTimer(std::function<void()> fired, QObject* parent = nullptr);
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

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> fired_;
    bool active_ = false;
};

}  // namespace kelda::qt
