// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/ViewerSession.h"

#include <utility>

#include "platform/desktop/app/QtPlatform.h"
#include "platform/scripted/Deliver.h"

namespace kelda::qt {

ViewerSession::ViewerSession(QtPlatform& desktop, Gate& gate, QString name)
    : desktop_(desktop), gate_(gate), playback_(desktop, std::move(name)) {}

bool ViewerSession::PlayDirective(const Directive& d) {
    // A stream's `set` changes the state between handlers, not in one.
    if (d.kind == DirectiveKind::Set) Deliver(gate_.GameObject(), d, desktop_.Procedures());
    else gate_.Enter(d);
    return !gate_.Over();
}

}  // namespace kelda::qt
