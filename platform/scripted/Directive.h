// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One line of a scenario, and the one event type from the window to the
// game: a key, a menu click, a notification, a tick, each as the replay
// reads it and as a recording writes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace kelda {

enum class DirectiveKind {
    // Set-up: fills a queue or changes what the platform answers.
    Random, Setting, FailWrites, Missing, Registry, Exists, FailStart, Answer,
    // Acting on the running program (start-up runs before the first of them).
    KeyDown, KeyUp, KeyPress, Click, Notify, Tick, Set, State, Expect,
};

struct Directive {
    DirectiveKind kind = DirectiveKind::State;
    int line = 0;
    std::vector<double> numbers;  // random
    // setting: SECTION KEY TEXT; registry: KEYPATH VALUENAME TEXT (blanks
    // restored); missing: NAME in text; exists: PATH in text
    std::string first, second, text;
    bool on = false;  // failwrites, failstart
    DialogAnswer answer;
    int code = 0;     // keydown, keyup, keypress, notify
    MenuItem item = MenuItem::mnuNewGame;
    long count = 1;   // tick
    std::string field;  // set
    double value = 0;   // set
    std::vector<std::pair<std::string, std::string>> expected;  // expect NAME=VALUE …

    bool IsSetup() const { return kind <= DirectiveKind::Answer; }
    // Equal in every field, the line numbers included.
    bool operator==(const Directive&) const = default;
};

// A directive that acts, as the window builds it: a key or a notification
// with its code, a tick, a click on a menu item.
inline Directive Event(DirectiveKind kind, int code = 0) {
    Directive d;
    d.kind = kind;
    d.code = code;
    return d;
}
inline Directive ClickOn(MenuItem item) {
    Directive d = Event(DirectiveKind::Click);
    d.item = item;
    return d;
}

}  // namespace kelda
