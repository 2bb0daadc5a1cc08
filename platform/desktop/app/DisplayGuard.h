// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Watches the application object's construction: when Qt finds no display
// it would abort with a core dump and advice to reinstall. Instead the
// program says so in one line and ends with status 1. Qt's other messages
// of that time are held and passed on once the display is open.
#pragma once

#include <QtGlobal>

namespace kelda::qt {

class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

private:
    QtMessageHandler previous_;
};

}  // namespace kelda::qt
