// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Live play: every event of the window reaches the game through the gate.
#pragma once

#include "platform/desktop/app/Session.h"

namespace kelda::qt {

class LiveSession : public Session {
public:
    LiveSession(QtPlatform& desktop, Gate& gate) : desktop_(desktop), gate_(gate) {}

    kelda::Platform& GamePlatform() override;
    void Key(HeldKeys::Source source, int keyCode, bool down) override;
    void KeyPress(int keyAscii) override { gate_.EnterKey(Event(DirectiveKind::KeyPress, keyAscii)); }
    void Click(MenuItem item) override { gate_.Enter(ClickOn(item)); }
    void Notified(std::uintptr_t wParam) override;
    // The window manager closes the window: straight to the unload handler,
    // as Game > Exit does.
    void CloseRequested() override { gate_.Enter(ClickOn(MenuItem::mnuExit)); }
    void TimerEvent() override { gate_.PlayersTick(); }
    void KeepSetting(const std::string& key, const std::string& value) override;

protected:
    QtPlatform& desktop_;
    Gate& gate_;
};

}  // namespace kelda::qt
