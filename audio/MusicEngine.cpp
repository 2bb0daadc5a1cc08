// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// modMusicEngine: the looping background music.
#include "audio/MusicEngine.h"

#include "core/Game.h"

namespace kelda {

namespace {
// The sequencer is addressed by the file's path. The path is kept whole: it
// is not shortened on this system, so the buffer is sized to the path.
int ShortPathBuffer(const std::string& path) { return static_cast<int>(path.size()) + 1; }
}  // namespace

void StartMusic(Game& g) {
    modMusicEngine& m = g.music;
    CloseMusic(g);
    UnhookWindow(g);
    m.MusicWindow = true;
    m.MusicPath = g.platform.AppFolder() + m.MusicFile;
    CloseMusic(g);
    UnhookWindow(g);
    g.platform.YieldEvents();
    PlayMusic(g);
    HookWindow(g);
}

void PlayMusic(Game& g) {
    modMusicEngine& m = g.music;
    Platform& p = g.platform;
    std::string shortPath;
    int n = p.GetShortPathNameA(m.MusicPath, shortPath, ShortPathBuffer(m.MusicPath));
    m.MusicPath = n > 0 && n < ShortPathBuffer(m.MusicPath) ? shortPath.substr(0, static_cast<std::size_t>(n)) : std::string();
    if (m.MusicOpen == 0) {
        if (p.mciSendStringA("open " + m.MusicPath + " type sequencer", m.MusicWindow) != 0) return;
    }
    if (p.mciSendStringA("play " + m.MusicPath + " from 0 notify", m.MusicWindow) == 0)
        m.MusicOpen = -1;
}

void CloseMusic(Game& g) {
    g.platform.mciSendStringA("close " + g.music.MusicPath, false);
    g.music.MusicOpen = 0;
}

void HookWindow(Game& g) { g.music.OldWindowProc = g.platform.SetWindowProc(&g.music); }

void UnhookWindow(Game& g) {
    if (g.music.OldWindowProc) g.platform.SetWindowProc(g.music.OldWindowProc);
}

long MusicWindowProc(Game& g, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == MM_MCINOTIFY && wParam == MCI_NOTIFY_SUCCESSFUL) PlayMusic(g);
    return g.platform.CallWindowProcA(g.music.OldWindowProc, message, wParam, lParam);
}

long modMusicEngine::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    return MusicWindowProc(game, message, wParam, lParam);
}

}  // namespace kelda
