// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music module's state, held by the game object. Its procedures, and the
// hook's message handler, are the music module's own (audio/MusicEngine).
#pragma once

#include <string>

#include "core/GameState.h"
#include "platform/Platform.h"

namespace kelda {

struct Game;

struct modMusicEngine : WindowProcedure {
    explicit modMusicEngine(Game& owner) : game(owner) {}

    std::string MusicFile;                      // "\FINAL.MID"
    std::string MusicPath;                      // AppFolder + MusicFile, then its short form
    bool MusicWindow = false;                   // the main window, once known
    WindowProcedure* OldWindowProc = nullptr;   // the procedure before the hook
    int16 MusicOpen = 0;                        // -1 after a successful play

    // The hook: restarts the piece on its end notification, passes every
    // message on to the old procedure.
    long HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

    Game& game;
};

}  // namespace kelda
