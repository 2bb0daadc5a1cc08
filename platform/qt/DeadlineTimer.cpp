// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/DeadlineTimer.h"

#include <QSocketNotifier>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "platform/qt/ErrorLine.h"

namespace kelda::qt {

DeadlineTimer::DeadlineTimer(std::function<void()> fired, QObject* parent)
    : QObject(parent), fired_(std::move(fired)) {
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) {
        ReportError(QStringLiteral("no timer: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &DeadlineTimer::OnReadable);
}

DeadlineTimer::~DeadlineTimer() {
    delete notifier_;
    if (fd_ >= 0) close(fd_);
}

void DeadlineTimer::StartAt(std::int64_t deadlineNs) {
    if (fd_ < 0) return;
    // A zero time would disarm the timer: a deadline in the past is 1 ns.
    if (deadlineNs < 1) deadlineNs = 1;
    itimerspec spec{};
    spec.it_value = MonotonicAt(deadlineNs);
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
    active_ = true;
}

void DeadlineTimer::Stop() {
    if (fd_ < 0) return;
    itimerspec off{};
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &off, nullptr);
    active_ = false;
}

void DeadlineTimer::OnReadable() {
    std::uint64_t expirations = 0;
    // Nothing to read: the timer was re-armed or stopped since it became readable.
    if (read(fd_, &expirations, sizeof expirations) != sizeof expirations || !active_) return;
    active_ = false;
    if (fired_) fired_();
}

}  // namespace kelda::qt
