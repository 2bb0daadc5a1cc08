// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Help.h"

namespace kelda {

const char* const KeyHelpText =
    "[Controls]\r\n"
    "Player 1:\r\n"
    "Cursor controls;<ctrl> to fire\r\n"
    "Player 2:\r\n"
    "<w><s> - up/down\r\n"
    "<a><d> - left/right\r\n"
    "<space> to fire\r\n";

void mnuKB_Click(Game& g) {
    g.platform.ShowMessage(KeyHelpText, MessageButtons::OK, MessageIcon::Information, "KELDA");
}

namespace {
// Passes the dialog's button press on to StartSysInfo. It holds the game by reference, so the Game
// must outlive it.
struct AboutEvents : AboutDialogEvents {
    explicit AboutEvents(Game& game) : g(game) {}
    void cmdSysInfo_Click() override { StartSysInfo(g); }
    Game& g;
};
}  // namespace

void mnuAbt_Click(Game& g) {
    // A local object, gone when this function returns: the dialog can use it only while
    // ShowAboutDialog runs.
    AboutEvents events(g);
    g.platform.ShowAboutDialog(events);
}

}  // namespace kelda
