// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The background music: one MIDI piece played through the media control
// layer and started again each time it has played to its end. The end is
// seen through a hook in front of the main window's procedure.
#pragma once

#include "core/Game.h"

namespace kelda {

void StartMusic(Game& g);
void PlayMusic(Game& g);
void CloseMusic(Game& g);
void HookWindow(Game& g);
void UnhookWindow(Game& g);
long MusicWindowProc(Game& g, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace kelda
