// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Help menu: key help and the About box with its system information button.
#pragma once

#include <string>

#include "core/Game.h"

namespace kelda {

extern const char* const KeyHelpText;

void mnuKB_Click(Game& g);
void mnuAbt_Click(Game& g);
void StartSysInfo(Game& g);
bool GetKeyValue(Game& g, RegistryRoot KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

}  // namespace kelda
