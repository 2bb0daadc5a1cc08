// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: start-up, shutdown, keys and the Game menu.
#include "form/Form1.h"

#include "audio/MusicEngine.h"
#include "core/Players.h"
#include "dialogs/Help.h"
#include "storage/GameSpeed.h"
#include "storage/HighScores.h"
#include "storage/Settings.h"

namespace kelda {

// Sets the game up, takes it down, and turns key and menu events into changes of the shared state.
// Form_Load switches the timer off, and the New Game or pause item switches it on; that timer flag
// doubles as the sign that play is running. Key events set hold flags and facings rather than
// moving a plane directly. Escape and the Exit item both close through CloseMainWindow.
void Form_Load(Game& g) {
    Platform& p = g.platform;
    p.SetTimerEnabled(false);
    p.Randomize(p.SecondsSinceMidnight());
    NewGame(g);
    p.SetWindowHeight(505);
    g.form1.AirFace = FaceUp;
    p.SetTimerInterval(GameSpeedFromText(LoadValue(g, "KELDA", "SPEED", "GS", "1")));
    p.LoadPictureFile(PictureTarget::Form1, g.Asset("\\KELDA.gif"));
    p.sndPlaySoundA(g.Asset("\\INTRO.WAV"), SND_ASYNC);
    p.MoveWindow((p.ScreenWidth() - p.WindowWidth()) / 2, (p.ScreenHeight() - p.WindowHeight()) / 2);
    g.music.MusicFile = "\\FINAL.MID";
    StartMusic(g);
}

void Form_Unload(Game& g) {
    CloseMusic(g);
    UnhookWindow(g);
    // Gives pending events 10001 chances to be handled after the music is closed and the hook
    // removed, before the program ends.
    for (int i = 0; i <= 10000; ++i) g.platform.YieldEvents();
    g.platform.EndProgram();
}

void CloseMainWindow(Game& g) {
    g.platform.BeginClose();
    Form_Unload(g);
}

namespace {
// Calls visit with every player's key of this code, and its player.
template <typename Visit>
void ForEachKey(int keyCode, Visit visit) {
    // Searches all ten bindings without stopping at a match, so a code bound twice would reach
    // both entries.
    for (const Player& player : kPlayers)
        for (const PlayerKey* key : {&player.fire, &player.left, &player.up, &player.right, &player.down})
            if (key->code == keyCode) visit(player, *key);
}
}  // namespace

void Form_KeyDown(Game& g, int keyCode, int /*shift*/) {
    if (!g.platform.TimerEnabled()) return;  // waiting or paused
    ForEachKey(keyCode, [&](const Player& player, const PlayerKey& key) {
        g.gs.*key.hold = 1;
        // The fire key carries face 0, so firing leaves the facing alone; among direction keys the
        // latest press wins.
        if (key.face) g.form1.*player.face = key.face;
    });
    // F11 sets both players' lives to 30, whatever they were.
    if (keyCode == vbKeyF11)
        for (const Player& player : kPlayers) g.gs.*player.life = 30.0;
}

// There is no timer test here, so a key released during a pause does not stay held after it.
void Form_KeyUp(Game& g, int keyCode, int /*shift*/) {
    ForEachKey(keyCode, [&](const Player&, const PlayerKey& key) { g.gs.*key.hold = 0; });
}

void Form_KeyPress(Game& g, int keyAscii) {
    if (keyAscii == vbKeyEscapeChar) CloseMainWindow(g);
}

void mnuNewGame_Click(Game& g) {
    NewGame(g);
    if (!g.platform.TimerEnabled()) g.platform.SetTimerEnabled(true);
}

void mnupause_Click(Game& g) {
    Platform& p = g.platform;
    if (p.TimerEnabled()) {
        p.SetTimerEnabled(false);
        p.SetMenuCaption(MenuItem::mnupause, "Resume");
    } else {
        p.SetTimerEnabled(true);
        p.SetMenuCaption(MenuItem::mnupause, "Pause");
    }
}

void mnuExit_Click(Game& g) { CloseMainWindow(g); }

void MenuClick(Game& g, MenuItem item) {
    switch (item) {
        case MenuItem::mnuNewGame: mnuNewGame_Click(g); break;
        case MenuItem::mnupause: mnupause_Click(g); break;
        case MenuItem::mnuGS: mnuGS_Click(g); break;
        case MenuItem::mnuHS: mnuHS_Click(g); break;
        case MenuItem::mnuClear: mnuClear_Click(g); break;
        case MenuItem::mnuExit: mnuExit_Click(g); break;
        case MenuItem::mnuKB: mnuKB_Click(g); break;
        case MenuItem::mnuAbt: mnuAbt_Click(g); break;
    }
}

}  // namespace kelda
