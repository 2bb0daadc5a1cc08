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

#include "platform/scripted/Directive.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace kelda {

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
