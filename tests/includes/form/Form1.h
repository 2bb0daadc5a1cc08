// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The top may use everything below it.
#include "audio/MusicEngine.h"
#include "core/Game.h"
