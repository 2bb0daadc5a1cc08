// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Points sideways: one module may not use another.
#include "storage/Settings.h"
// Points down and stays in its folder: both allowed.
#include "core/Game.h"
#include "audio/MusicEngine.h"
