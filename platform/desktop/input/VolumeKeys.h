// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's volume keys, which never reach the game: the two keys right
// of P step the music's level down and up, the two left of Backspace the
// effects' level, where a US keyboard has [ ] and - =.
#pragma once

#include <Qt>

namespace kelda::qt {

enum class VolumeKey { None, MusicDown, MusicUp, EffectsDown, EffectsUp };

// By the key's place when its native scan code (X11's and Wayland's key
// codes) is known, whatever the layout prints on it; by Qt's key where it is
// 0, as offscreen.
VolumeKey VolumeKeyAt(int qtKey, quint32 nativeScanCode = 0);

}  // namespace kelda::qt
