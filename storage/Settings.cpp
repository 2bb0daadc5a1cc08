// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

#include "storage/GameSpeed.h"

namespace kelda {

std::string LoadValue(Game& g, const std::string& app, const std::string& section,
                      const std::string& key, const std::string& defaultText) {
    std::string text = g.platform.ReadSetting(app, section, key, defaultText);
    return text.empty() ? defaultText : text;
}

std::string SaveValue(Game& g, const std::string& app, const std::string& section,
                      const std::string& key, const std::string& value) {
    return g.platform.WriteSetting(app, section, key, value) ? "Completed" : "Error";
}

std::string SaveValue(Game& g, const std::string& app, const std::string& section,
                      const std::string& key, long value) {
    return SaveValue(g, app, section, key, std::to_string(value));
}

bool CommitValues(Game& g) { return g.platform.CommitSettings(); }

std::vector<std::pair<std::string, std::string>> StoredKeys() {
    std::vector<std::pair<std::string, std::string>> keys = {{"SPEED", "GS"}};
    for (int place = 1; place <= 10; ++place) {
        keys.emplace_back("HSX", std::to_string(place) + "P");
        keys.emplace_back("HSX", std::to_string(place) + "S");
    }
    return keys;
}

namespace {

// A decimal text too large or too small for a double: only its direction
// matters here. The classic locale's stream saturates an overflow at the
// largest double and lets an underflow through as a tiny one.
double OutOfRange(const char* begin, const char* end) {
    std::istringstream in(std::string(begin, end));
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    return value;
}

}  // namespace

int GameSpeedFromText(const std::string& text) {
    // from_chars, not strtod: the desktop build runs under the user's C
    // locale, where strtod would want "12,5" instead of "12.5".
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t')) ++begin;
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) return 1;
    if (error == std::errc::result_out_of_range) value = OutOfRange(begin, end);
    if (std::isnan(value)) return 1;
    value = std::nearbyint(value);  // halves to the even neighbour
    return static_cast<int>(std::clamp<double>(value, kGameSpeedMin, kGameSpeedMax));  // infinity too
}

}  // namespace kelda
