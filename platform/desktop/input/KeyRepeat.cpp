// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/input/KeyRepeat.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <algorithm>

// After Qt's headers: X11's macros (Bool, Status) would break them.
#include <X11/XKBlib.h>

namespace kelda::qt {

namespace {
constexpr int kDefaultDelayMs = 660;  // the X server's default
}

KeyRepeat KeyboardRepeat() {
    auto* x11 = qApp && QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (x11 && x11->display()) {
        unsigned delay = 0, interval = 0;
        if (XkbGetAutoRepeatRate(x11->display(), XkbUseCoreKbd, &delay, &interval) && delay > 0 && interval > 0)
            return {static_cast<int>(delay), static_cast<int>(interval)};
    }
    const int rate = std::max(QGuiApplication::styleHints()->keyboardAutoRepeatRate(), 1);
    return {kDefaultDelayMs, 1000 / rate};
}

}  // namespace kelda::qt
