// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/time/DeadlineTimer.h"

#include <QSocketNotifier>
#include <QTimer>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/desktop/logic/ErrorLine.h"

namespace kelda::qt {

DeadlineTimer::DeadlineTimer(std::function<void()> fired, QObject* parent, MakeTimerFd make)
    : QObject(parent), fired_(std::move(fired)) {
    fd_ = (make ? make : &timerfd_create)(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) {
        ReportError(std::string("no timerfd (") + std::strerror(errno) + "): the game ticks by a plain timer");
        fallback_ = new QTimer(this);
        fallback_->setSingleShot(true);
        fallback_->setTimerType(Qt::PreciseTimer);
        connect(fallback_, &QTimer::timeout, this, [this] {
            // Whole milliseconds may fall short of the deadline by a fraction.
            if (MonotonicNs() < deadlineNs_) ArmFallback();
            else Fire();
        });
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
    // A zero time would disarm the timer: a deadline in the past is 1 ns.
    if (deadlineNs < 1) deadlineNs = 1;
    deadlineNs_ = deadlineNs;
    active_ = true;
    if (fallback_) {
        ArmFallback();
        return;
    }
    itimerspec spec{};
    spec.it_value = MonotonicAt(deadlineNs);
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
}

void DeadlineTimer::ArmFallback() {
    const std::int64_t leftNs = std::max<std::int64_t>(0, deadlineNs_ - MonotonicNs());
    fallback_->start(std::chrono::milliseconds((leftNs + 999'999) / 1'000'000));
}

void DeadlineTimer::Stop() {
    active_ = false;
    if (fallback_) {
        fallback_->stop();
        return;
    }
    itimerspec off{};
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &off, nullptr);
}

void DeadlineTimer::OnReadable() {
    std::uint64_t expirations = 0;
    // Nothing to read: the timer was re-armed or stopped since it became readable.
    if (read(fd_, &expirations, sizeof expirations) != sizeof expirations || !active_) return;
    Fire();
}

void DeadlineTimer::Fire() {
    active_ = false;
    if (fired_) fired_();
}

}  // namespace kelda::qt
