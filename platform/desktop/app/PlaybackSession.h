// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recording drives the game in place of the players (--play): neither
// keys nor pads, clicks nor the music's notifications reach the game; Space
// pauses the playback, Escape or closing the window ends it. A playback
// writes no settings, the desktop's own neither.
#pragma once

#include <QString>

#include "platform/desktop/app/ViewerSession.h"

namespace kelda::qt {

class PlaybackSession : public ViewerSession {
public:
    // `path` names the recording, as the command line gave it.
    PlaybackSession(QtPlatform& desktop, Gate& gate, QString path);

    std::optional<int> Open() override;
    void Shown() override;
    void Key(HeldKeys::Source source, int keyCode, bool down) override;
    void Click(MenuItem) override {}
    void CloseRequested() override;
    void TimerEvent() override { playback_.TimerEvent(gate_.GameObject()); }

private:
    QString path_;
    bool pauseKeyDown_ = false;
};

}  // namespace kelda::qt
