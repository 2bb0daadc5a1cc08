#include "storage/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

int GameSpeedFromText(const std::string& text) {
    // from_chars, not strtod: the desktop build runs under the user's C
    // locale, where strtod would want "12,5" instead of "12.5".
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t')) ++begin;
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    bool decimal = error == std::errc() && stop == end && std::isfinite(value);  // no inf or nan
    if (!decimal) return 1;
    value = std::nearbyint(value);  // halves to the even neighbour
    return static_cast<int>(std::clamp<double>(value, kGameSpeedMin, kGameSpeedMax));
}

}  // namespace kelda
