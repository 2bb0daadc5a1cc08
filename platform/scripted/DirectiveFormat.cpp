// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/scripted/DirectiveFormat.h"

#include <charconv>

#include "platform/scripted/ScenarioText.h"

namespace kelda {

namespace {

// In a registry line's key path and value name a blank is written '+'.
std::string Plussed(std::string text) {
    // Turns "Some Key" into "Some+Key", so that the key path and the value name each stay one
    // blank-separated field of the line.
    for (char& c : text)
        if (c == ' ') c = '+';
    return text;
}

// The shortest text that reads back as the same double.
std::string NumberText(double value) {
    char buffer[64];
    // Without a format argument to_chars may choose an exponent: 0.00001 becomes "1e-05". It
    // writes no terminating zero, so the string is built from the range up to end.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Only "text" and "speed" carry an argument, as in "speed 40". Any other kind is itself the whole
// answer, such as "ok".
std::string AnswerText(const DialogAnswer& a) {
    if (a.kind == "text") return "text " + EscapeScenarioText(a.text);
    if (a.kind == "speed") return "speed " + std::to_string(a.speed);
    return a.kind;
}

}  // namespace

std::string RandomText(double value) {
    char buffer[400];  // the longest: 2^-1074 in plain decimal
    // The fixed format rules out an exponent, so 0.00001 stays "0.00001". Tiny values then need
    // hundreds of characters, which is why this buffer is larger than the one in NumberText.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string FormatDirective(const Directive& d) {
    switch (d.kind) {
        case DirectiveKind::Random: {
            std::string line = "random";
            // Each number brings its own leading blank: 0.5 and 0.25 give "random 0.5 0.25", and
            // no numbers give the bare word.
            for (double v : d.numbers) line += " " + RandomText(v);
            return line;
        }
        case DirectiveKind::Setting: return "setting " + d.first + " " + d.second + " " + EscapeScenarioText(d.text);
        case DirectiveKind::FailWrites: return std::string("failwrites ") + (d.on ? "on" : "off");
        case DirectiveKind::Missing: return "missing " + d.text;
        // The text comes last on the line, so its blanks can stay while those of the two fields
        // before it are replaced.
        case DirectiveKind::Registry: return "registry " + Plussed(d.first) + " " + Plussed(d.second) + " " + d.text;
        case DirectiveKind::Exists: return "exists " + d.text;
        case DirectiveKind::FailStart: return std::string("failstart ") + (d.on ? "on" : "off");
        case DirectiveKind::Answer: return "answer " + AnswerText(d.answer);
        case DirectiveKind::KeyDown: return "keydown " + std::to_string(d.code);
        case DirectiveKind::KeyUp: return "keyup " + std::to_string(d.code);
        case DirectiveKind::KeyPress: return "keypress " + std::to_string(d.code);
        case DirectiveKind::Click: return std::string("click ") + MenuItemName(d.item);
        case DirectiveKind::Notify: return "notify " + std::to_string(d.code);
        // One timer event, the recorder's every tick, is the bare word.
        case DirectiveKind::Tick: return d.count == 1 ? "tick" : "tick " + std::to_string(d.count);
        case DirectiveKind::Set: return "set " + d.field + " " + NumberText(d.value);
        case DirectiveKind::State: return "state";
        case DirectiveKind::Expect: {
            std::string line = "expect";
            // Pairs keep their order in the vector and are written without escaping: ("a", "1")
            // and ("b", "2") give "expect a=1 b=2".
            for (const auto& [name, value] : d.expected) line.append(" ").append(name).append("=").append(value);
            return line;
        }
    }
    // Every kind returns inside the switch. This line is reached only by a value outside the
    // enumeration, and gives an empty line.
    return "";
}

}  // namespace kelda
