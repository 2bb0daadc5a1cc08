// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/scripted/ScenarioText.h"

namespace kelda {

// Doubling the backslash is what makes this reversible: a backslash followed by n comes back as
// those two characters, not as a line feed.
std::string EscapeScenarioText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

std::string UnescapeScenarioText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The zero stands for "no next character", so a backslash at the end is copied as it is.
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && (next == '\\' || next == 'r' || next == 'n')) {
            out += next == '\\' ? '\\' : next == 'r' ? '\r' : '\n';
            // Skips the escape's second character; a doubled backslash would otherwise start
            // another escape.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace kelda
