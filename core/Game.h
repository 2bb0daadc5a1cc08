// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one game object: the game state, the main window's members, the music
// module's state and the platform they all reach the world through.
#pragma once

#include "core/GameState.h"
#include "core/MusicState.h"
#include "platform/Platform.h"

namespace kelda {

struct Game {
    explicit Game(Platform& services) : platform(services), music(*this) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform& platform;
    GameState gs;
    Form1Members form1;
    modMusicEngine music;

    // AppFolder followed by an asset name with its leading backslash.
    std::string Asset(const char* name) { return platform.AppFolder() + name; }
};

}  // namespace kelda
