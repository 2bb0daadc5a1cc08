// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads a scenario one directive at a time: the words of each line checked,
// every fault a ScenarioError naming the line. The replay runs what it
// reads against the scripted platform; the desktop's playback runs it
// against the real window.
#pragma once

#include <cstddef>
#include <istream>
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
};

// The longest line a scenario may have: far more than any directive needs,
// and a bound on what reading a file without line feeds (/dev/zero) holds.
inline constexpr std::size_t kLongestScenarioLine = std::size_t{1} << 20;

// What an expect line after the program's end says: it cannot hold.
inline constexpr const char* kAlreadyEnded = "the program has already ended";

class ScenarioReader {
public:
    explicit ScenarioReader(std::istream& in) : in_(in) {}
    // The next directive; false at the end. Throws ScenarioError.
    bool Next(Directive& directive);

private:
    // The next line without its line feed; false at the end of the input.
    bool ReadLine(std::string& line);

    std::istream& in_;
    int number_ = 0;
};

// A set-up directive's effect on the scripted platform.
void ApplySetup(ScriptedPlatform& platform, const Directive& directive);

}  // namespace kelda
