// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The formatter is the reader's inverse: what it writes reads back as the
// same directive, and a recording's lines come out as they always have.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "platform/scripted/DirectiveFormat.h"
#include "platform/scripted/ScenarioReader.h"

namespace kelda {
namespace {

Directive ReadOne(const std::string& line) {
    std::istringstream in(line + "\n");
    ScenarioReader reader(in);
    Directive d;
    EXPECT_TRUE(reader.Next(d)) << line;
    return d;
}

// One line of every kind, and of every form a kind has, as a recording
// writes it.
const char* const kCanonical[] = {
    "random 0 0.5 0.9999999999999999 0.1",
    "setting HSX name1 A\\\\B\\r\\nC  two blanks",
    "setting KELDA Empty ",
    "failwrites on",
    "failwrites off",
    "missing \\FINAL.MID",
    "registry SOFTWARE\\Microsoft\\Shared+Tools\\MSINFO Path C:\\Program Files\\msinfo32.exe",
    "exists C:\\Program Files\\msinfo32.exe",
    "failstart on",
    "failstart off",
    "answer ok",
    "answer yes",
    "answer no",
    "answer cancel",
    "answer sysinfo",
    "answer text A\\\\ B\\n",
    "answer text ",
    "answer speed 40",
    "keydown 37",
    "keyup -5",
    "keypress 27",
    "click mnuNewGame",
    "click mnupause",
    "click mnuGS",
    "click mnuHS",
    "click mnuClear",
    "click mnuExit",
    "click mnuKB",
    "click mnuAbt",
    "notify 1",
    "tick",
    "tick 0",
    "tick 250",
    "set Ticks 120",
    "set Fuel1 0.1",
    "set Fuel1 -2.5e-07",
    "state",
    "expect Ticks=0 Fuel1=1.5 mnupause.Caption=&Pause",
};

TEST(DirectiveFormat, WritesEveryKindAsARecordingDoesAndReadsBackTheSame) {
    std::set<DirectiveKind> kinds;
    for (const char* line : kCanonical) {
        Directive read = ReadOne(line);
        kinds.insert(read.kind);
        const std::string written = FormatDirective(read);
        EXPECT_EQ(written, line);
        EXPECT_EQ(ReadOne(written), read) << line;
    }
    // A kind added to the reader needs a line here and a case in the formatter.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(DirectiveKind::Expect) + 1);
}

// Lines a person may write: not the formatter's form, the same directive.
TEST(DirectiveFormat, OtherFormsOfALineReadBackAsTheSameDirective) {
    const char* const lines[] = {
        "tick 1",           "random 0.50",       "set Ticks 1.2e2",       "setting  A B x",
        "registry a+b c d", "answer text \\q\\", "exists  leading blank", "set Fuel1 1e-320",
    };
    for (const char* line : lines) {
        Directive read = ReadOne(line);
        EXPECT_EQ(ReadOne(FormatDirective(read)), read) << line;
    }
}

}  // namespace
}  // namespace kelda
