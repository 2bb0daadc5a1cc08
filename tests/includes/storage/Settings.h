// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reaches outside the layered folders.
#include "tools/assets/AssetKit.h"
