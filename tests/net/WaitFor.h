// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the event loop until CONDITION holds, waking on each event rather
// than polling; false once a deadline only a broken program reaches passes.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

namespace kelda::test {

inline bool WaitFor(const std::function<bool()>& condition, int deadlineMs = 20000) {
    const QDeadlineTimer deadline(deadlineMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return true;
}

}  // namespace kelda::test
