// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the window's events reach the game: live play, a recording of it, or
// a playback in which a recording drives the game and the keyboard only
// pauses or stops it. The host picks one when it starts and hands every
// event of the window to it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Game.h"
#include "platform/desktop/logic/HeldKeys.h"
#include "platform/scripted/Directive.h"

namespace kelda::qt {

class QtPlatform;

// The game's settings store, and the desktop's own section of it.
inline constexpr const char* kSettingsApp = "KELDA";
inline constexpr const char* kDesktopSection = "DESKTOP";

// The host's gate, as a session reaches it.
class Gate {
public:
    // A handler call through the gate, at once; a key's waits while a
    // handler runs, and runs after it.
    virtual void Enter(const Directive& event) = 0;
    virtual void EnterKey(const Directive& key) = 0;
    // Keys held by a source (the keyboard, a pad), as the host tracks them.
    virtual void PressKey(HeldKeys::Source source, int keyCode) = 0;
    virtual void ReleaseKey(HeldKeys::Source source, int keyCode) = 0;
    // A Timer1 event of the players' game: the pads are read first.
    virtual void PlayersTick() = 0;
    virtual void End(int status) = 0;
    virtual bool Ended() const = 0;
    // Ended, or closing: no handler enters any more.
    virtual bool Over() const = 0;
    virtual Game& GameObject() = 0;

protected:
    ~Gate() = default;
};

class Session {
public:
    virtual ~Session() = default;

    // The platform the game talks to: the desktop, or a layer in front of it.
    virtual kelda::Platform& GamePlatform() = 0;
    // Before start-up; the exit status when the program cannot run (the
    // message is out already).
    virtual std::optional<int> Open() { return std::nullopt; }
    // Once the window is up, from the event loop.
    virtual void Shown() {}
    // Whether the keys the players chose fly the planes: not while a
    // recording does, which Space and Escape steer whatever keys fly.
    virtual bool PlayersFly() const { return true; }
    // Whether the keys the player chose in Controls… are read at start:
    // where the players fly, and at a joiner, which flies with its own.
    virtual bool UsesChosenKeys() const { return PlayersFly(); }
    // Whether this window's losing the focus pauses the game: not where the
    // game is followed from another machine's, whose player has the say.
    virtual bool PausesOnFocusLoss() const { return true; }
    // Around every handler call through the gate (`event` none: start-up).
    virtual void HandlerBegins(Game&) {}
    virtual void HandlerEnds(Game&, const Directive*, bool /*ended*/) {}

    // The window's events.
    virtual void Key(HeldKeys::Source source, int keyCode, bool down) = 0;
    virtual void KeyPress(int keyAscii) = 0;
    virtual void Click(MenuItem item) = 0;
    virtual void Notified(std::uintptr_t wParam) = 0;
    virtual void CloseRequested() = 0;
    virtual void TimerEvent() = 0;
    // Writes the desktop's own setting KEY into the settings store (the
    // caller commits).
    virtual void KeepSetting(const std::string& key, const std::string& value) = 0;
};

struct LaunchOptions;
// The session the command line asks for.
std::unique_ptr<Session> MakeSession(QtPlatform& desktop, const LaunchOptions& launch, Gate& gate);

}  // namespace kelda::qt
