// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Golden traces: every tests/traces/NAME.scn runs through the replay, in
// this process, and must print exactly tests/traces/NAME.trace (trailing
// blanks ignored). A line "# status: N" in the scenario names the expected
// exit status.
//
// After a deliberate change of what the game does, the expected traces are
// rewritten from the current build, for review in the diff:
//     KELDA_UPDATE_TRACES=1 ctest -R Trace
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "platform/scripted/Scenario.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> TrimmedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct Replay {
    std::string output;
    int status;
};

Replay RunReplay(const fs::path& scenario) {
    Replay result{"", -1};
    std::string errors;
    result.status = kelda::RunScenarioText(ReadFile(scenario), result.output, errors);
    return result;
}

bool UpdatingTraces() {
    const char* update = std::getenv("KELDA_UPDATE_TRACES");
    return update && std::string(update) == "1";
}

std::vector<fs::path> Scenarios() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(KELDA_TRACE_DIR))
        if (entry.path().extension() == ".scn") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

class GoldenTrace : public ::testing::TestWithParam<fs::path> {};

TEST_P(GoldenTrace, ReplayPrintsTheExpectedTrace) {
    const fs::path scenario = GetParam();
    fs::path expectedPath = scenario;
    expectedPath.replace_extension(".trace");

    std::string text = ReadFile(scenario);
    std::smatch m;
    int expectedStatus = 0;
    if (std::regex_search(text, m, std::regex("# status: (\\d+)"))) expectedStatus = std::stoi(m[1]);

    Replay replay = RunReplay(scenario);
    EXPECT_EQ(replay.status, expectedStatus);
    if (UpdatingTraces() && (!fs::exists(expectedPath) || ReadFile(expectedPath) != replay.output)) {
        std::ofstream(expectedPath, std::ios::binary) << replay.output;
        std::cout << "rewrote " << expectedPath.filename().string() << '\n';
    }
    ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath;
    auto actual = TrimmedLines(replay.output);
    auto expected = TrimmedLines(ReadFile(expectedPath));
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        std::string a = i < actual.size() ? actual[i] : "<missing>";
        std::string e = i < expected.size() ? expected[i] : "<missing>";
        ASSERT_EQ(a, e) << scenario.filename() << " line " << (i + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Traces, GoldenTrace, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
