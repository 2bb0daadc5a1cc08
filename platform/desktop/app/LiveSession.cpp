// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/LiveSession.h"

#include "platform/desktop/app/QtPlatform.h"

namespace kelda::qt {

// Passes the window's events on to the gate, a key as a press or a release for its source and a
// notification as a Notify directive with its number, while the game and the kept settings share
// one desktop platform.
kelda::Platform& LiveSession::GamePlatform() { return desktop_; }

void LiveSession::Key(HeldKeys::Source source, int keyCode, bool down) {
    if (down) gate_.PressKey(source, keyCode);
    else gate_.ReleaseKey(source, keyCode);
}

void LiveSession::Notified(std::uintptr_t wParam) {
    gate_.Enter(Event(DirectiveKind::Notify, static_cast<int>(wParam)));
}

void LiveSession::KeepSetting(const std::string& key, const std::string& value) {
    desktop_.WriteSetting(kSettingsApp, kDesktopSection, key, value);
}

}  // namespace kelda::qt
