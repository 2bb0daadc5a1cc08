// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Points back up: the base may not use the top.
#include "form/Form1.h"
#include "platform/Platform.h"
