// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The System Info button: the two registry lookups, their order, and the one
// message for every way of failing.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Game.h"
#include "dialogs/Help.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace kelda {
namespace {

// Checks how GetKeyValue turns a registry answer into a string and how StartSysInfo uses two keys
// to choose a program. RegistryProbe stands between the game and the scripted registry, noting the
// calls and either passing them on or answering with a canned value. SysInfoFixture puts the probe
// into the platform services before the Game is built on them, so the game's lookups pass through
// it. Results are judged by the returned value, the platform's trace lines and a comparison of
// keys opened with keys closed.
const std::string kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string kUnavailable = "message ok ok [] System Information Is Unavailable At This Time";

// What a registry query hands back, byte for byte.
struct CannedValue {
    long rc = ERROR_SUCCESS;
    unsigned type = REG_SZ;
    std::string bytes;
    // Kept apart from bytes.size() so that a case can report fewer or more bytes than it delivers.
    unsigned size = 0;
};

// The scripted platform's registry, watched; a canned value replaces every
// query's answer when given.
struct RegistryProbe : RegistryService {
    explicit RegistryProbe(RegistryService& scripted) : inner(scripted) {}

    long RegOpenKeyExA(RegistryRoot root, const std::string& keyPath, RegistryKey& key) override {
        opened.push_back(keyPath);
        // With a canned value the scripted registry is not asked: the open succeeds with the
        // made-up handle 42. Otherwise a handle is noted only when the real open succeeds, since a
        // failed one leaves nothing to close.
        long rc = canned ? ERROR_SUCCESS : inner.RegOpenKeyExA(root, keyPath, key);
        if (canned) key = 42;
        if (rc == ERROR_SUCCESS) handles.push_back(key);
        return rc;
    }
    long RegQueryValueExA(RegistryKey key, const std::string& valueName, unsigned& type,
                          std::vector<char>& buffer, unsigned& size) override {
        // Buffer and size carry the request in and the answer out, so they are saved before the
        // answer overwrites them.
        queryBuffer = buffer;
        querySize = size;
        if (!canned) return inner.RegQueryValueExA(key, valueName, type, buffer, size);
        // The copy does not grow the buffer, so the canned bytes must fit into what the caller
        // passed.
        std::copy(canned->bytes.begin(), canned->bytes.end(), buffer.begin());
        type = canned->type;
        size = canned->size;
        return canned->rc;
    }
    long RegCloseKey(RegistryKey key) override {
        closed.push_back(key);
        return inner.RegCloseKey(key);
    }

    RegistryService& inner;
    std::optional<CannedValue> canned;
    // Holds every path tried, including those that failed to open, which is how the tests see the
    // order of the lookups.
    std::vector<std::string> opened;
    std::vector<RegistryKey> handles;  // every handle an open gave out
    std::vector<RegistryKey> closed;
    std::vector<char> queryBuffer;
    unsigned querySize = 0;
};

struct SysInfoFixture {
    // The order of these members matters, as C++ initialises them as declared: the platform writes
    // to trace, the probe wraps the platform's registry, services contains the probe and the game
    // uses services.
    std::ostringstream trace;
    ScriptedPlatform platform{trace};
    RegistryProbe registry{platform.Services().Registry()};
    Platform services = platform.Services().With(registry);
    Game g{services};

    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

struct CutCase {
    const char* name;
    CannedValue value;
    std::string expected;
};

class GetKeyValueCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(GetKeyValueCut, ReadsTheValueUpToTheReturnedSize) {
    SysInfoFixture f;
    f.registry.canned = GetParam().value;
    // A value left over from before makes it visible if GetKeyValue returns without writing its
    // result.
    std::string value = "stale";

    EXPECT_TRUE(GetKeyValue(f.g, RegistryRoot::HKEY_LOCAL_MACHINE, kToolKey, "PATH", value));
    EXPECT_EQ(value, GetParam().expected);
    // The query gets a zeroed 1024-byte buffer and that size; the key is closed once.
    EXPECT_EQ(f.registry.querySize, 1024u);
    EXPECT_EQ(f.registry.queryBuffer, std::vector<char>(1024, '\0'));
    // The canned open gave out one handle, so equal lists mean exactly one close of that same key.
    EXPECT_EQ(f.registry.closed, f.registry.handles);
}

// The size decides how much is read, and then one closing zero at most is dropped. Size 14 with a
// final zero gives 13 characters, size 13 without one keeps all 13, and size 3 cuts abcdef to abc.
// A size of 5000 is held to the 1024-byte buffer; less the last zero that leaves 1023 characters,
// abc and 1020 zeros. Another type than REG_SZ still succeeds but gives no text. Strings with
// inner zeros need an explicit length, because a plain literal would stop at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueCut,
    ::testing::Values(
        CutCase{"Terminated", {ERROR_SUCCESS, REG_SZ, std::string("/usr/bin/tool\0", 14), 14}, "/usr/bin/tool"},
        CutCase{"Unterminated", {ERROR_SUCCESS, REG_SZ, "/usr/bin/tool", 13}, "/usr/bin/tool"},
        CutCase{"SizeShorterThanBytes", {ERROR_SUCCESS, REG_SZ, "abcdef", 3}, "abc"},
        CutCase{"OnlyTheLastZeroGoes", {ERROR_SUCCESS, REG_SZ, std::string("ab\0\0", 4), 4},
                std::string("ab\0", 3)},
        CutCase{"EmptyValue", {ERROR_SUCCESS, REG_SZ, std::string("\0", 1), 1}, ""},
        CutCase{"NoBytesAtAll", {ERROR_SUCCESS, REG_SZ, "", 0}, ""},
        CutCase{"SizeBeyondTheBuffer", {ERROR_SUCCESS, REG_SZ, "abc", 5000}, "abc" + std::string(1020, '\0')},
        CutCase{"NotAString", {ERROR_SUCCESS, 4, std::string("\x01\0\0\0", 4), 4}, ""}),
    [](const auto& info) { return info.param.name; });

TEST(GetKeyValue, FailuresClearTheValueAndCloseWhatWasOpened) {
    {
        SysInfoFixture f;  // empty registry: the key does not open
        std::string value = "stale";
        EXPECT_FALSE(GetKeyValue(f.g, RegistryRoot::HKEY_LOCAL_MACHINE, kToolKey, "PATH", value));
        EXPECT_EQ(value, "");
        EXPECT_TRUE(f.registry.closed.empty());
    }
    for (long rc : {ERROR_FILE_NOT_FOUND, ERROR_MORE_DATA}) {
        SysInfoFixture f;
        // The probe writes these bytes even though the query fails, so the test shows that partial
        // data does not reach the caller.
        f.registry.canned = CannedValue{rc, REG_SZ, "partial", 7};
        std::string value = "stale";
        EXPECT_FALSE(GetKeyValue(f.g, RegistryRoot::HKEY_LOCAL_MACHINE, kToolKey, "PATH", value)) << rc;
        EXPECT_EQ(value, "") << rc;
        // The open had succeeded, so the key must be closed although the query failed.
        EXPECT_EQ(f.registry.closed, std::vector<RegistryKey>{42}) << rc;
    }
}

struct Lookup {
    const char* name;
    std::vector<std::pair<std::string, std::string>> values;  // key path, PATH or MSINFO value
    std::vector<std::string> files;
    bool failStart;
    std::vector<std::string> opened;
    std::vector<std::string> trace;
};

class StartSysInfoLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(StartSysInfoLookup, StartsTheToolOrSaysItIsUnavailable) {
    const Lookup& c = GetParam();
    SysInfoFixture f;
    // Only the tool key stores its text under PATH; the location key uses MSINFO.
    for (const auto& [key, text] : c.values)
        f.platform.SetRegistryValue(key, key == kToolKey ? "PATH" : "MSINFO", text);
    for (const auto& file : c.files) f.platform.SetExists(file);
    f.platform.SetFailStart(c.failStart);

    StartSysInfo(f.g);

    EXPECT_EQ(f.registry.opened, c.opened);
    // The whole trace is compared, so an unavailable message after a successful start would fail
    // as well.
    EXPECT_EQ(f.Lines(), c.trace);
    EXPECT_EQ(f.registry.closed, f.registry.handles);
}

// A tool value settles the matter: the location key is not even opened, whether or not the start
// works. Without one, the location is joined with the program name, /opt/tools becoming
// /opt/tools\MSINFO32.EXE, and started only if that file exists. A start that fails leaves its own
// line first and the message after it.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, StartSysInfoLookup,
    ::testing::Values(
        Lookup{"ToolValueWinsWithoutReadingTheLocation",
               {{kToolKey, "/usr/bin/hardinfo"}, {kLocationKey, "/opt/tools"}},
               {"/opt/tools\\MSINFO32.EXE"},
               false,
               {kToolKey},
               {"start /usr/bin/hardinfo"}},
        Lookup{"ToolValueIsStartedWithoutAFileTest", {{kToolKey, "/nowhere/tool"}}, {}, false, {kToolKey},
               {"start /nowhere/tool"}},
        Lookup{"LocationWithTheTool", {{kLocationKey, "/opt/tools"}}, {"/opt/tools\\MSINFO32.EXE"}, false,
               {kToolKey, kLocationKey}, {"start /opt/tools\\MSINFO32.EXE"}},
        Lookup{"LocationWithoutTheTool", {{kLocationKey, "/opt/tools"}}, {}, false, {kToolKey, kLocationKey},
               {kUnavailable}},
        Lookup{"NeitherValue", {}, {}, false, {kToolKey, kLocationKey}, {kUnavailable}},
        // A failed start of the tool value reports at once; the location is not tried.
        Lookup{"ToolValueFailsToStart",
               {{kToolKey, "/usr/bin/hardinfo"}, {kLocationKey, "/opt/tools"}},
               {"/opt/tools\\MSINFO32.EXE"},
               true,
               {kToolKey},
               {"start /usr/bin/hardinfo", kUnavailable}},
        Lookup{"LocationToolFailsToStart", {{kLocationKey, "/opt/tools"}}, {"/opt/tools\\MSINFO32.EXE"}, true,
               {kToolKey, kLocationKey}, {"start /opt/tools\\MSINFO32.EXE", kUnavailable}},
        // The value is a program path, never a command line: it goes on whole.
        Lookup{"ValueWithBlanksAndShellCharacters",
               {{kToolKey, "/opt/sys info/tool; rm -rf ~ && echo $(id) | cat > x"}},
               {},
               false,
               {kToolKey},
               {"start /opt/sys info/tool; rm -rf ~ && echo $(id) | cat > x"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kelda
