// The background music: one MIDI piece played through the media control
// layer and started again each time it has played to its end. The end is
// seen through a hook in front of the main window's procedure.
#pragma once

#include <string>

#include "core/GameState.h"
#include "platform/Platform.h"

namespace kelda {

struct Game;

struct modMusicEngine : WindowProcedure {
    explicit modMusicEngine(Game& game) : game(game) {}

    std::string MusicFile;                      // "\FINAL.MID"
    std::string MusicPath;                      // AppFolder + MusicFile, then its short form
    bool MusicWindow = false;                   // the main window, once known
    WindowProcedure* OldWindowProc = nullptr;   // the procedure before the hook
    int16 MusicOpen = 0;                        // -1 after a successful play

    // The hook: restarts the piece on its end notification, passes every
    // message on to the old procedure.
    long HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

    Game& game;
};

void StartMusic(Game& g);
void PlayMusic(Game& g);
void CloseMusic(Game& g);
void HookWindow(Game& g);
void UnhookWindow(Game& g);
long MusicWindowProc(Game& g, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace kelda
