// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/input/Gamepads.h"

#include <SDL.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cstring>

namespace kelda::qt {

namespace {

// Often enough for a repeat rate of 30 a second while a pad is connected;
// otherwise only to notice one that is plugged in.
constexpr int kActivePumpMs = 10;
constexpr int kIdlePumpMs = 250;
// After a tick has pumped: longer than the ticks' period at the usual speeds.
constexpr int kAfterTickMs = 50;

std::array<unsigned char, 16> GuidOf(SDL_JoystickGUID guid) {
    std::array<unsigned char, 16> bytes;
    std::memcpy(bytes.data(), guid.data, bytes.size());
    return bytes;
}

PadState Read(SDL_GameController* c) {
    auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    PadState s;
    s.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    s.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    s.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    s.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    s.stickX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    s.stickY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    s.south = button(SDL_CONTROLLER_BUTTON_A);
    s.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    s.start = button(SDL_CONTROLLER_BUTTON_START);
    return s;
}

}  // namespace

Gamepads::Gamepads(PadEvents& events, KeyRepeat repeat, Clock clock)
    : events_(events), repeat_(repeat), clock_(std::move(clock)) {
    elapsed_.start();
    if (!clock_) clock_ = [this] { return elapsed_.elapsed(); };
    // SDL's event queue would take SIGINT and SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The button in the south place is "A" on every pad, whatever is printed on it.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // SDL has no window of its own to be in the foreground.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available_) return;
    timer_.callOnTimeout([this] {
        timer_.setInterval(pads_.empty() ? kIdlePumpMs : kActivePumpMs);  // the ticks have stopped
        Pump();
    });
    timer_.start(kIdlePumpMs);
    OpenNewPads();
}

Gamepads::~Gamepads() {
    if (!available_) return;
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Gamepads::PlayerOf(int instanceId) const {
    for (const Pad& pad : pads_)
        if (pad.instanceId == instanceId) return pad.player;
    return -1;
}

void Gamepads::OpenNewPads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i) || PlayerOf(SDL_JoystickGetDeviceInstanceID(i)) >= 0) continue;
        const auto guid = GuidOf(SDL_JoystickGetDeviceGUID(i));
        // The seat this pad had, else one no pad has had, else any free one.
        auto free = [](const Seat& s) { return !s.taken; };
        auto seat = std::find_if(seats_.begin(), seats_.end(),
                                 [&](const Seat& s) { return free(s) && s.used && s.guid == guid; });
        if (seat == seats_.end())
            seat = std::find_if(seats_.begin(), seats_.end(), [&](const Seat& s) { return free(s) && !s.used; });
        if (seat == seats_.end()) seat = std::find_if(seats_.begin(), seats_.end(), free);
        if (seat == seats_.end()) return;  // both players have a pad
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        *seat = Seat{true, true, guid};
        // Keys held as it arrives go down on the next pump; Start only once pressed again.
        pads_.push_back(Pad{controller, SDL_JoystickGetDeviceInstanceID(i),
                            static_cast<int>(seat - seats_.begin()), Read(controller), {}, false});
    }
    timer_.setInterval(pads_.empty() ? kIdlePumpMs : kActivePumpMs);
}

void Gamepads::Remove(int instanceId) {
    auto pad = std::find_if(pads_.begin(), pads_.end(), [=](const Pad& p) { return p.instanceId == instanceId; });
    if (pad == pads_.end()) return;
    int player = pad->player;
    SDL_GameControllerClose(pad->controller);
    seats_[static_cast<std::size_t>(player)].taken = false;
    pads_.erase(pad);
    events_.PadGone(player);
}

void Gamepads::PumpBeforeTick() {
    // Without a pad the slow look for one stays as it is.
    if (!available_ || pads_.empty()) return;
    Pump();
    if (!pads_.empty()) timer_.start(kAfterTickMs);
}

void Gamepads::Pump() {
    if (!available_ || pumping_) return;
    pumping_ = true;
    bool changed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) changed = true;
        if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            Remove(event.cdevice.which);
            changed = true;  // a pad without a player may take the seat
        }
    }
    if (changed) OpenNewPads();

    const qint64 now = clock_();
    QWidget* box = QApplication::activeModalWidget();
    const bool keysTaken = box || QApplication::activePopupWidget();
    for (Pad& pad : pads_) {
        PadState state = Read(pad.controller);
        if (keysTaken) {
            // The window let go of every key when the box opened.
            pad.held.clear();
            pad.inBox = true;
            if (box) AnswerBox(box, pad.last, state);
        } else {
            if (state.start && !pad.last.start) events_.PadStart();
            Update(pad, state, now);
        }
        pad.last = state;
    }
    pumping_ = false;
}

void Gamepads::Update(Pad& pad, const PadState& state, qint64 now) {
    const std::vector<int> keys = PadKeys(state, kPlayers[pad.player]);
    if (pad.inBox) {
        // Controls held through a box come back as a held key does, with
        // its next repeat.
        pad.inBox = false;
        pad.held.clear();
        for (int code : keys) pad.held[code] = now + repeat_.intervalMs;
    }
    for (auto it = pad.held.begin(); it != pad.held.end();) {
        if (std::find(keys.begin(), keys.end(), it->first) != keys.end()) {
            ++it;
            continue;
        }
        int code = it->first;
        it = pad.held.erase(it);
        events_.PadKeyUp(pad.player, code);
    }
    for (int code : keys) {
        auto it = pad.held.find(code);
        if (it == pad.held.end()) {
            pad.held[code] = now + repeat_.delayMs;
            events_.PadKeyDown(pad.player, code);
        } else if (now >= it->second) {
            it->second = now + repeat_.intervalMs;
            events_.PadKeyDown(pad.player, code);
        }
    }
}

void Gamepads::AnswerBox(QWidget* box, const PadState& was, const PadState& now) {
    auto* message = qobject_cast<QMessageBox*>(box);
    if (!message) return;  // the name box and the dialogs need the keyboard
    QList<QAbstractButton*> buttons = message->buttons();
    if (buttons.isEmpty()) return;
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QAbstractButton* byDefault = message->defaultButton();
    auto focused = std::find(buttons.begin(), buttons.end(), message->focusWidget());
    auto pressed = [](bool before, bool after) { return after && !before; };
    if (pressed(was.south, now.south)) {
        QAbstractButton* button = focused != buttons.end() ? *focused : byDefault;
        if (button) button->click();
        return;
    }
    int step = 0;
    if (pressed(was.dpadRight, now.dpadRight) || pressed(was.dpadDown, now.dpadDown)) step = 1;
    if (pressed(was.dpadLeft, now.dpadLeft) || pressed(was.dpadUp, now.dpadUp)) step = -1;
    if (step == 0) return;
    qsizetype from = focused != buttons.end() ? focused - buttons.begin()
                                              : buttons.indexOf(byDefault);
    qsizetype to = std::clamp<qsizetype>(from + step, 0, buttons.size() - 1);
    buttons[to]->setFocus(Qt::TabFocusReason);
}

}  // namespace kelda::qt
