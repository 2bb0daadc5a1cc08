// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// kelda-replay: the game's own code on scripted platform services.
//   kelda-replay [SCENARIO]   a file, or standard input when absent or "-"
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/scripted/Scenario.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: kelda-replay [SCENARIO]\n";
        return 2;
    }
    std::string name = argc == 2 ? argv[1] : "-";
    if (name == "-") return kelda::RunScenario(std::cin, std::cout, std::cerr);
    // A folder opens as a file would; its first read fails.
    std::error_code error;
    errno = 0;
    std::ifstream file;
    if (!std::filesystem::is_directory(name, error)) file.open(name);
    else errno = EISDIR;
    if (!file.is_open()) {
        std::cerr << "kelda-replay: cannot read " << name << ": "
                  << (errno != 0 ? std::strerror(errno) : "it cannot be opened") << '\n';
        return 2;
    }
    return kelda::RunScenario(file, std::cout, std::cerr);
}
