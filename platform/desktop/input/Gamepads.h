// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Gamepads through SDL's game controller API and its built-in mapping
// database, so common pads work without set-up. SDL's events are pumped on
// the user-interface thread, never on a thread of their own: before each of
// the game's ticks, and by a Qt timer while no ticks come (paused, a box).
//
// The first pad plays player 1, the second player 2; a pad that comes back
// after it went away plays the player it played before. A held control
// repeats its key-down at the keyboard's auto-repeat delay and rate, as a
// held key does. While a modal box or a menu is open the pads press no keys;
// in a message box the south button presses the default (focused) button and
// the D-pad moves between the buttons.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "platform/desktop/input/KeyRepeat.h"
#include "platform/desktop/logic/PadMapping.h"

struct _SDL_GameController;
class QWidget;

namespace kelda::qt {

class PadEvents {
public:
    virtual ~PadEvents() = default;
    // A key of `player` (0 or 1) pressed (or repeated) and let go by its pad.
    virtual void PadKeyDown(int player, int keyCode) = 0;
    virtual void PadKeyUp(int player, int keyCode) = 0;
    // The player's pad went away while it may have held keys.
    virtual void PadGone(int player) = 0;
    // Start was pressed: the Pause item.
    virtual void PadStart() = 0;
};

class Gamepads {
public:
    using Clock = std::function<qint64()>;  // milliseconds
    explicit Gamepads(PadEvents& events, KeyRepeat repeat = KeyboardRepeat(), Clock clock = {});
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // SDL's game controller subsystem is up; without it there are no pads.
    bool Available() const { return available_; }
    // Reads SDL's events and every pad's controls; the timer calls it.
    void Pump();
    // The same, from the game's tick, so that the tick sees the controls as
    // they are now; while ticks keep coming the pads' own timer, which runs
    // more often, stays quiet and wakes nobody, and it takes over again once
    // they stop (a box, a pause, a slow game speed).
    void PumpBeforeTick();
    // The player (0 or 1) of the pad with SDL's instance id, or −1.
    int PlayerOf(int instanceId) const;

private:
    struct Pad {
        _SDL_GameController* controller;
        int instanceId;
        int player;
        PadState last;
        std::map<int, qint64> held;  // key code → when it repeats next
        bool inBox = false;
    };
    struct Seat {
        bool taken = false;  // a pad plays this player now
        bool used = false;   // one has before
        std::array<unsigned char, 16> guid{};
    };

    void OpenNewPads();
    void Remove(int instanceId);
    void Update(Pad& pad, const PadState& state, qint64 now);
    static void AnswerBox(QWidget* box, const PadState& was, const PadState& now);

    PadEvents& events_;
    KeyRepeat repeat_;
    Clock clock_;
    QElapsedTimer elapsed_;
    QTimer timer_;
    bool available_ = false;
    bool pumping_ = false;
    std::vector<Pad> pads_;
    std::array<Seat, 2> seats_;
};

}  // namespace kelda::qt
