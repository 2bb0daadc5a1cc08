// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window reports to whoever runs the game in it.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace kelda::qt {

class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void KeyDown(int keyCode, int shift) = 0;
    virtual void KeyUp(int keyCode, int shift) = 0;
    virtual void KeyPress(int keyAscii) = 0;
    // The window stops receiving keys (it lost the focus, or a menu opened):
    // the keys held so far will not report their release to it.
    virtual void KeysLost() = 0;
    virtual void MenuClicked(MenuItem item) = 0;
    // The window manager asks the window to close.
    virtual void CloseRequested() = 0;
    // The sequencer's notification, on the user-interface thread.
    virtual void Notified(std::uintptr_t wParam) = 0;
};

}  // namespace kelda::qt
