// Golden traces: every tests/traces/NAME.scn runs through kelda-replay and
// must print exactly tests/traces/NAME.trace (trailing blanks ignored).
// A line "# status: N" in the scenario names the expected exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>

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
    std::string command = std::string("'") + KELDA_REPLAY + "' '" + scenario.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    Replay result{"", -1};
    if (!pipe) return result;
    char buffer[65536];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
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
    ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath;

    std::string text = ReadFile(scenario);
    std::smatch m;
    int expectedStatus = 0;
    if (std::regex_search(text, m, std::regex("# status: (\\d+)"))) expectedStatus = std::stoi(m[1]);

    Replay replay = RunReplay(scenario);
    EXPECT_EQ(replay.status, expectedStatus);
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
