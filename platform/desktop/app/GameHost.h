// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the game in the desktop window: every call from Qt into the game
// (start-up, ticks, keys, menus, the music's notification, a close by the
// window manager) goes through one gate that ends the program cleanly when
// the game says so, and with status 1 on any fault that escapes a handler.
// The window's events go to the session chosen at the start (live play,
// --record, --play), which decides what reaches the gate.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/input/Gamepads.h"
#include "platform/desktop/logic/HeldKeys.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/app/Session.h"
#include "platform/desktop/window/WindowEvents.h"
#include "platform/scripted/Directive.h"

namespace kelda::qt {

class ControlsDialog;
class DesktopOptions;

class GameHost : private WindowEvents, private PadEvents, private Gate {
public:
    explicit GameHost(QtPlatform::Options options = {}, LaunchOptions launch = {});
    ~GameHost() override;

    // Start-up (the main window's load handler); then shows the window.
    // False when the program already ended in it (see ExitStatus).
    bool Start();
    bool Ended() const override { return life_.Ended(); }
    int ExitStatus() const { return life_.ExitStatus(); }

    // What ends the program's event loops; QCoreApplication::exit unless
    // replaced.
    void SetExit(std::function<void(int)> exit) { exit_ = std::move(exit); }

    // One timer event, as Timer1 delivers it: the tick runs unless it is
    // off, a game handler is already running, or the program is closing
    // (or a playback waits for something else). True when it ran.
    bool TimerEvent();

    // A source is gone (a pad unplugged): what only it held is let go.
    void ReleaseSource(HeldKeys::Source source);
    // The window no longer receives keys: every held key is let go, through
    // the key-up handler, in the order the keys went down. A key counts as
    // held again from its next key-down.
    void ReleaseHeldKeys();
    const HeldKeys& Held() const { return held_; }

    Game& GameObject() override { return game_; }
    QtPlatform& Platform() { return platform_; }
    // The platform the game talks to: the desktop itself, or the recording
    // or playback layer in front of it.
    kelda::Platform& GamePlatform() { return game_.platform; }
    MainWindow& Window() { return platform_.Window(); }

    // The pads, from when the first frame is on the screen (or three
    // seconds after the start, whichever is first); null before, and when
    // SDL has no game controller support here.
    Gamepads* Pads() { return pads_.get(); }
    // The source a player's pad holds keys as.
    static HeldKeys::Source PadSource(int player) { return HeldKeys::kKeyboard + 1 + player; }

    // The Options menu's choices and the volume keys, kept apart from the game's settings.
    DesktopOptions& Options() { return *options_; }

    // When another program's window takes the focus, a game in play pauses
    // through the Pause item, as if the player had clicked it; never inside
    // a running handler nor while a recording plays. On unless the desktop's
    // settings say otherwise; the setter keeps the choice there (see
    // DesktopOptions, whose menu item it is).
    void SetPauseOnFocusLoss(bool on);
    bool PausesOnFocusLoss() const;

    // The Controls dialog over the window: what the players choose there
    // flies the planes at once and is kept in the desktop's section.
    std::unique_ptr<ControlsDialog> MakeControlsDialog();
    void OpenControls();

private:
    // The gate: `event` reaches the game through Deliver (none: start-up).
    // Nothing enters once closing has begun; ticks also wait for any other
    // handler to return.
    void Enter(const Directive* event);
    void Enter(const Directive& event) override { Enter(&event); }
    // Key handlers never run inside another handler: while one runs (a box
    // that a tick opened), they wait until it returns, before the next tick.
    void EnterKey(const Directive& key) override;
    // Keys from any source (the keyboard, a pad), without Shift, Ctrl or
    // Alt, which the game has no use for: each press reaches the
    // game's key-down handler, repeats included; the key-up handler hears of
    // a key once the last source holding it lets go, and never of a key that
    // was not down.
    void PressKey(HeldKeys::Source source, int keyCode) override;
    void ReleaseKey(HeldKeys::Source source, int keyCode) override;
    void PlayersTick() override;
    void End(int status) override;
    bool Over() const override { return life_.Over(); }
    // The program has ended: no tick any more; a box or a yield that
    // returns afterwards throws ProgramEnded again.
    void MarkEnded(int status);
    // Any other exception out of a handler: a message, then the end with status 1.
    void Fail(const char* what);
    void StartPads();
    void KeysUp(const std::vector<int>& keyCodes);
    void LoadKeyBindings();
    void KeepKeyBindings();

    void KeyDown(int keyCode, int /*shift*/) override { session_->Key(HeldKeys::kKeyboard, keyCode, true); }
    void KeyUp(int keyCode, int /*shift*/) override { session_->Key(HeldKeys::kKeyboard, keyCode, false); }
    void KeyPress(int keyAscii) override { session_->KeyPress(keyAscii); }
    void KeysLost() override { ReleaseHeldKeys(); }
    void MenuClicked(MenuItem item) override { session_->Click(item); }
    void CloseRequested() override { session_->CloseRequested(); }
    void Notified(std::uintptr_t wParam) override { session_->Notified(wParam); }

    void PadKeyDown(int player, int keyCode) override { session_->Key(PadSource(player), keyCode, true); }
    void PadKeyUp(int player, int keyCode) override { session_->Key(PadSource(player), keyCode, false); }
    void PadGone(int player) override { ReleaseSource(PadSource(player)); }
    void PadStart() override;
    void ApplicationStateChanged(Qt::ApplicationState state);

    ProgramLife life_;  // before the platform, which reads it
    QtPlatform platform_;
    LaunchOptions launch_;
    std::unique_ptr<Session> session_;  // before the game, which talks through it
    Game game_;
    std::unique_ptr<DesktopOptions> options_;
    std::function<void(int)> exit_;
    int depth_ = 0;  // game handlers running, nested ones included
    long ticksRun_ = 0;  // ticks that ran: a timer event says whether it ran one
    HeldKeys held_;
    std::vector<Directive> waitingKeys_;
    bool padsStarted_ = false;
    std::unique_ptr<Gamepads> pads_;  // last: it calls into the rest
};

}  // namespace kelda::qt
