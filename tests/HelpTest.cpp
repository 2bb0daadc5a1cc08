// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Help menu's key help box.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/Game.h"
#include "dialogs/Help.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace kelda {
namespace {

struct HelpFixture {
    std::ostringstream trace;
    ScriptedPlatform platform{trace};
    Game g{platform};

    // Flush() comes first so that output the platform still holds back reaches the stream. The
    // trace is not emptied, so a second call would return the earlier lines again.
    std::vector<std::string> Lines() {
        platform.Flush();
        std::vector<std::string> lines;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// The literals join into a single expected line. The trace writes each CR LF as the visible
// characters \r\n, which keeps a box of seven lines on one trace line. Comparing the whole trace
// also proves that the click does nothing else that is traced.
TEST(KeyHelp, ShowsSevenCrLfLinesWithTheInformationIconAndTitle) {
    HelpFixture f;
    mnuKB_Click(f.g);
    EXPECT_EQ(f.Lines(), std::vector<std::string>{
                             "message ok,info ok [KELDA] "
                             "[Controls]\\r\\n"
                             "Player 1:\\r\\n"
                             "Cursor controls;<ctrl> to fire\\r\\n"
                             "Player 2:\\r\\n"
                             "<w><s> - up/down\\r\\n"
                             "<a><d> - left/right\\r\\n"
                             "<space> to fire\\r\\n"});
}

}  // namespace
}  // namespace kelda
