// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game on the scripted platform, with its trace at hand.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "form/Form1.h"
#include "core/Game.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace kelda::testing {

struct GameFixture {
    std::ostringstream trace;
    ScriptedPlatform platform{trace};
    Game g{platform};
    GameState& s = g.gs;

    // The trace lines written since the last call.
    std::vector<std::string> TakeLines() {
        platform.Flush();
        std::vector<std::string> lines;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        trace.str("");
        trace.clear();
        return lines;
    }

    // Start-up, then a running game (F2 switches the timer on).
    void StartRunning() {
        Form_Load(g);
        mnupause_Click(g);
        TakeLines();
    }
};

inline std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace kelda::testing
