// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound fonts the music plays with.
#pragma once

#include <string>
#include <vector>

namespace kelda::qt {

// The user's sound fonts from SDL_SOUNDFONTS (as SDL_mixer reads it), else
// the General MIDI font of Debian's timgm6mb-soundfont; as the system spells
// their file names. Empty when there is none.
std::vector<std::string> SoundFontFiles();

}  // namespace kelda::qt
