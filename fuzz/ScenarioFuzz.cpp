// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Any bytes as a scenario: the reader refuses what it cannot read with one
// message, every directive it reads is written back by the formatter as a
// line that reads as the same directive, and a scenario it reads runs the
// game to its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/scripted/DirectiveFormat.h"
#include "platform/scripted/Scenario.h"
#include "platform/scripted/ScenarioReader.h"

namespace {

// Runs longer than this are left to the reader alone: the fuzzer looks for
// faults, and a long run only repeats the ticks it has already seen.
constexpr long kMostTicks = 500;

// A raw TEXT (registry, exists) that ends in a carriage return: the reader
// takes that one for a CR LF line end, and the format has no escape for it.
bool Unwritable(const kelda::Directive& d) {
    return (d.kind == kelda::DirectiveKind::Registry || d.kind == kelda::DirectiveKind::Exists) &&
           !d.text.empty() && d.text.back() == '\r';
}

// The formatter's line for `d` reads back as `d`.
void CheckWrittenBack(const kelda::Directive& d) {
    if (Unwritable(d)) return;
    std::istringstream in(kelda::FormatDirective(d) + "\n");
    kelda::ScenarioReader reader(in);
    kelda::Directive back;
    try {
        if (!reader.Next(back)) std::abort();
    } catch (const kelda::ScenarioError&) {
        std::abort();
    }
    back.line = d.line;
    back.answer.line = d.answer.line;
    if (!(back == d)) std::abort();
}

// Reads every directive; the ticks asked for, or -1 when the reader refused.
long TicksOf(const std::string& text) {
    std::istringstream in(text);
    kelda::ScenarioReader reader(in);
    kelda::Directive directive;
    long ticks = 0;
    try {
        while (reader.Next(directive)) {
            CheckWrittenBack(directive);
            if (directive.kind == kelda::DirectiveKind::Tick) ticks += directive.count > kMostTicks ? kMostTicks + 1 : directive.count;
        }
    } catch (const kelda::ScenarioError&) {
        return -1;
    }
    return ticks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    long ticks = TicksOf(text);
    if (ticks > kMostTicks) return 0;
    std::string trace, errors;
    int status = kelda::RunScenarioText(text, trace, errors);
    // A refusal or a failed expect line is one line that names the scenario
    // line; a run to the end says nothing; a scenario the reader refuses
    // never runs to its end.
    if (status < 0 || status > 3) std::abort();
    const bool oneLine = !errors.empty() && errors.find('\n') == errors.size() - 1;
    if (status >= 2 && (!oneLine || errors.find("line ") == std::string::npos)) std::abort();
    if (status == 0 && (!errors.empty() || ticks < 0)) std::abort();
    return 0;
}
