// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/scripted/Deliver.h"

#include <cstdint>

#include "form/Form1.h"
#include "platform/scripted/StateLine.h"

namespace kelda {

void Deliver(Game& g, const Directive& d, WindowProcedures& window) {
    // Neither the recording nor the game has a use for Shift, Ctrl or Alt.
    constexpr int kNoShift = 0;
    switch (d.kind) {
        case DirectiveKind::KeyDown: Form_KeyDown(g, d.code, kNoShift); break;
        case DirectiveKind::KeyUp: Form_KeyUp(g, d.code, kNoShift); break;
        case DirectiveKind::KeyPress: Form_KeyPress(g, d.code); break;
        case DirectiveKind::Click: MenuClick(g, d.item); break;
        case DirectiveKind::Notify: window.Deliver(MM_MCINOTIFY, static_cast<std::uintptr_t>(d.code), 0); break;
        case DirectiveKind::Tick: Timer1_Timer(g); break;
        case DirectiveKind::Set: SetStateField(g, d.field, d.value); break;
        default: break;
    }
}

}  // namespace kelda
