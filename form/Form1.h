// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers: load, unload, keys, menu items and the timer.
#pragma once

#include "core/Game.h"
#include "core/KeyCodes.h"

namespace kelda {

void Form_Load(Game& g);
void Form_Unload(Game& g);               // ends the program (throws ProgramEnded)
void CloseMainWindow(Game& g);           // Unload Me: close, then the unload handler
void Form_KeyDown(Game& g, int keyCode, int shift);
void Form_KeyUp(Game& g, int keyCode, int shift);
void Form_KeyPress(Game& g, int keyAscii);
void Timer1_Timer(Game& g);              // the game tick

void mnuNewGame_Click(Game& g);
void mnupause_Click(Game& g);
void mnuExit_Click(Game& g);
void MenuClick(Game& g, MenuItem item);  // any menu item by name

// modMainVars
void NewGame(Game& g);
void ResetEnemies(Game& g);

}  // namespace kelda
