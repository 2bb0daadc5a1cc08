// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// kelda-replay: the game's own code on scripted platform services.
//   kelda-replay [SCENARIO]   a file, or standard input when absent or "-"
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
    std::ifstream file(name);
    if (!file) {
        std::cerr << "kelda-replay: cannot read " << name << '\n';
        return 2;
    }
    return kelda::RunScenario(file, std::cout, std::cerr);
}
