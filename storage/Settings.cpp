#include "storage/Settings.h"

#include <cmath>
#include <cstdlib>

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
    const char* begin = text.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    bool decimal = end != begin && *end == '\0' && std::isfinite(value) &&
                   text.find_first_of("xXpPnN") == std::string::npos;  // no hex, inf or nan
    if (!decimal) return 1;
    value = std::nearbyint(value);
    if (value < 1) return 1;
    if (value > 500) return 500;
    return static_cast<int>(value);
}

}  // namespace kelda
