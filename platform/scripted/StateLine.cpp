// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/scripted/StateLine.h"

#include "core/NumberText.h"
#include "core/StateFields.h"

namespace kelda {

namespace {

// Exposes the running game's state as name and text pairs, and sets or checks fields by name.
// StateValues joins the field table with three platform values, and the state line, the
// assignments and the check of expected values are all built from its list. SetStateField reaches
// the field table alone, so these three platform names count as state names but cannot be set.
constexpr const char* kPlatformNames[] = {"Timer1.Enabled", "Timer1.Interval", "mnupause.Caption"};

// The field table over a state nobody plays, for its names and kinds.
std::vector<StateField> TableFields() {
    // Static, because the returned fields hold pointers that must stay valid after the return;
    // callers here read only names and whether the integer pointer is null.
    static GameState state;
    static Form1Members members;
    return StateFields(state, members);
}

}  // namespace

std::vector<StateValue> StateValues(Game& g) {
    std::vector<StateValue> values;
    // A field with a null integer pointer is read through its number pointer instead.
    for (const StateField& f : StateFields(g.gs, g.form1))
        values.emplace_back(f.name, f.integer ? NumberText(static_cast<int>(*f.integer)) : NumberText(*f.number, '.'));
    values.emplace_back(kPlatformNames[0], g.platform.TimerEnabled() ? "1" : "0");
    values.emplace_back(kPlatformNames[1], std::to_string(g.platform.TimerInterval()));
    values.emplace_back(kPlatformNames[2], g.platform.MenuCaption(MenuItem::mnupause));
    return values;
}

std::string StateAssignments(Game& g) {
    std::string text;
    for (const auto& [name, value] : StateValues(g)) {
        if (!text.empty()) text += ' ';
        text += name;
        text += '=';
        text += value;
    }
    return text;
}

std::string StateLine(Game& g) { return "state " + StateAssignments(g); }

std::string FirstUnheld(Game& g, const std::vector<std::pair<std::string, std::string>>& expected) {
    std::vector<StateValue> values = StateValues(g);
    // Values compare as text, so an expected 05 does not match an actual 5. The order of the
    // expected list decides which mismatch is reported.
    for (const auto& [name, text] : expected)
        for (const auto& [field, actual] : values)
            if (field == name && actual != text)
                return std::string(name).append(" is ").append(actual).append(", expected ").append(text);
    return "";
}

bool SetStateField(Game& g, const std::string& name, double value) {
    for (StateField& f : StateFields(g.gs, g.form1)) {
        if (name != f.name) continue;
        // The cast drops a fraction: 2.7 is stored as 2.
        if (f.integer) *f.integer = static_cast<int16>(value);
        else *f.number = value;
        return true;
    }
    return false;
}

bool IsSettableField(const std::string& name, bool& integer) {
    for (const StateField& f : TableFields()) {
        if (name != f.name) continue;
        // Written only on a match; for an unknown name the caller's value stays as it was.
        integer = f.integer != nullptr;
        return true;
    }
    return false;
}

bool IsStateName(const std::string& name) {
    bool integer = false;
    if (IsSettableField(name, integer)) return true;
    for (const char* platformName : kPlatformNames)
        if (name == platformName) return true;
    return false;
}

}  // namespace kelda
