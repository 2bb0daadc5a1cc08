// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Something to do when a widget is painted for the first time: note when the
// first frame came, or start what the first frame need not wait for.
#pragma once

#include <functional>

class QObject;

namespace kelda::qt {

// Calls `then` once, as `widget` gets its first paint event (before it
// paints). Nothing is called if the widget goes first.
void OnFirstPaint(QObject* widget, std::function<void()> then);

}  // namespace kelda::qt
