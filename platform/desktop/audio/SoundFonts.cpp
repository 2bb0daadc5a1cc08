// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/audio/SoundFonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace kelda::qt {

namespace {

// The parts of a list split at any of `separators`, the empty ones left out.
std::vector<std::string> Split(std::string_view list, std::string_view separators) {
    std::vector<std::string> parts;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find_first_of(separators), list.size());
        if (end > 0) parts.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return parts;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The folders shared data is looked for in, as the XDG base directories
// name them: the user's own first, then the system's.
std::vector<std::string> DataFolders() {
    std::vector<std::string> folders;
    std::string home = Environment("XDG_DATA_HOME");
    if (home.empty() && !Environment("HOME").empty()) home = Environment("HOME") + "/.local/share";
    if (!home.empty()) folders.push_back(home);
    std::string system = Environment("XDG_DATA_DIRS");
    if (system.empty()) system = "/usr/local/share:/usr/share";
    for (std::string& folder : Split(system, ":")) folders.push_back(std::move(folder));
    return folders;
}

}  // namespace

std::vector<std::string> SoundFontFiles() {
    const std::string named = Environment("SDL_SOUNDFONTS");
    if (!named.empty()) return Split(named, ":;");
    for (const char* name : {"sounds/sf2/TimGM6mb.sf2", "sounds/sf2/default-GM.sf2"}) {
        for (const std::string& folder : DataFolders()) {
            std::error_code error;
            const std::filesystem::path path = std::filesystem::path(folder) / name;
            if (std::filesystem::exists(path, error)) return {path.string()};
        }
    }
    return {};
}

}  // namespace kelda::qt
