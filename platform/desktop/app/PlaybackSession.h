// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recording drives the game in place of the players (--play): neither
// keys nor pads, clicks nor the music's notifications reach the game; Space
// pauses the playback, Escape or closing the window ends it. A playback
// writes no settings, the desktop's own neither.
#pragma once

#include <QString>

#include "platform/desktop/app/Playback.h"
#include "platform/desktop/app/Session.h"

namespace kelda::qt {

class PlaybackSession : public Session {
public:
    // `path` names the recording, as the command line gave it.
    PlaybackSession(QtPlatform& desktop, Gate& gate, QString path);

    kelda::Platform& GamePlatform() override { return playback_.GamePlatform(); }
    std::optional<int> Open() override;
    void Shown() override;
    bool PlayersFly() const override { return false; }
    void Key(HeldKeys::Source source, int keyCode, bool down) override;
    void KeyPress(int) override {}
    void Click(MenuItem) override {}
    void Notified(std::uintptr_t) override {}
    void CloseRequested() override;
    void TimerEvent() override { playback_.TimerEvent(gate_.GameObject()); }
    void KeepSetting(const std::string&, const std::string&) override {}

private:
    // A handler call of the recording; false once the program has ended.
    bool Play(const Directive& d);

    QtPlatform& desktop_;
    Gate& gate_;
    QString path_;
    Playback playback_;
    bool pauseKeyDown_ = false;
};

}  // namespace kelda::qt
