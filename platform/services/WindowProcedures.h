// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's procedure chain: the platform's own procedure handles
// every message by doing nothing; a hook set in front of it passes messages
// on through CallWindowProcA.
#pragma once

#include "platform/Platform.h"

namespace kelda {

class WindowProcedures {
public:
    // SetWindowProc: the procedure in place before; none puts the own one back.
    WindowProcedure* Set(WindowProcedure* procedure) {
        WindowProcedure* old = current_;
        current_ = procedure ? procedure : &own_;
        return old;
    }
    // CallWindowProcA: none stands for the own procedure.
    long Call(WindowProcedure* procedure, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        return (procedure ? procedure : &own_)->HandleMessage(message, wParam, lParam);
    }
    // A message sent to the window: its current procedure handles it.
    long Deliver(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        return current_->HandleMessage(message, wParam, lParam);
    }
    bool Hooked() const { return current_ != &own_; }

private:
    struct Own : WindowProcedure {
        long HandleMessage(unsigned, std::uintptr_t, std::intptr_t) override { return 0; }
    };
    Own own_;
    WindowProcedure* current_ = &own_;
};

}  // namespace kelda
