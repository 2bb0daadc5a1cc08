// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own choices: fullscreen, the scale, mute, the music's and
// the effects' levels, pausing when the window loses the focus. Each takes
// effect at once and is kept in the desktop's own section of the settings
// store, apart from the game's; --mute, --scale and --fullscreen override
// what is kept for one run without changing it. None of it reaches the
// game, so recordings and their playback are as they were.
#pragma once

#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/input/VolumeKeys.h"

namespace kelda::qt {

class MainWindow;
class QtPlatform;
class Session;

class DesktopOptions {
public:
    // Reads what is kept and applies it, the launch options over it. The
    // player's choices are kept through `session` (a playback keeps none).
    DesktopOptions(QtPlatform& platform, MainWindow& window, const LaunchOptions& launch, Session& session);

    // Whether the window starts in fullscreen.
    bool Fullscreen() const { return fullscreen_; }
    bool PauseOnFocusLoss() const { return pauseOnFocusLoss_; }

    void SetFullscreen(bool on);
    void SetScale(int scale);
    void SetMuted(bool muted);
    void SetMusicLevel(int level);
    void SetEffectsLevel(int level);
    void SetPauseOnFocusLoss(bool on);
    void StepVolume(VolumeKey key);

private:
    int ReadNumber(const char* key, int lowest, int highest, int fallback);
    void Keep(const char* key, int value);

    QtPlatform& platform_;
    MainWindow& window_;
    Session& session_;
    bool fullscreen_ = false;
    bool pauseOnFocusLoss_ = true;
};

}  // namespace kelda::qt
