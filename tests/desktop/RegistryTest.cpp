// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The registry stand-in: string values from the system-wide INI file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "platform/desktop/app/QtRegistry.h"

namespace kelda::qt {
namespace {

// Points the system and user configuration folders at temporary ones for
// one test and puts the environment back afterwards.
class ConfigFolders {
public:
    // A variable that is not set reads as a null QByteArray, which Restore later tells apart from
    // one set to an empty string.
    ConfigFolders() : oldDirs_(qgetenv("XDG_CONFIG_DIRS")), oldHome_(qgetenv("XDG_CONFIG_HOME")) {
        // The list is colon-separated with the preferred folder first, so first_ outranks second_.
        qputenv("XDG_CONFIG_DIRS", (first_.path() + ":" + second_.path()).toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
    }
    // The body runs before the members are destroyed, so the variables stop naming the temporary
    // folders before those are deleted.
    ~ConfigFolders() {
        Restore("XDG_CONFIG_DIRS", oldDirs_);
        Restore("XDG_CONFIG_HOME", oldHome_);
    }

    // ASSERT_TRUE needs a function returning void, and its failure leaves only Write: the calling
    // test runs on without the file. The text is on disk on return, because the QFile closes as it
    // goes out of scope.
    static void Write(const QTemporaryDir& folder, const QByteArray& text) {
        // Opening a file for writing does not create its folder.
        QDir(folder.path()).mkpath("KELDA");
        QFile file(folder.path() + "/KELDA/registry.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir first_, second_, home_;

private:
    static void Restore(const char* name, const QByteArray& value) {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    QByteArray oldDirs_, oldHome_;
};

// What one lookup gave. query stays -1 if the key did not open, and size counts the terminating
// null: "second" gives 7.
struct Read {
    long open;
    long query;
    std::string text;
    unsigned size;
};

// Opens the key, queries one value and closes the key again. The store is built afresh in each
// call, so callers must set up the folders and files first.
Read ReadValue(const std::string& keyPath, const std::string& valueName) {
    QtRegistry store;
    RegistryKeys registry(store);
    // Starts at neither 0 nor a likely key, so the check for 0 after a failed open proves that the
    // call itself cleared it.
    RegistryKey key = -1;
    Read r{registry.RegOpenKeyExA(RegistryRoot::HKEY_LOCAL_MACHINE, keyPath, key), -1, "", 0};
    if (r.open != ERROR_SUCCESS) {
        EXPECT_EQ(key, 0);
        return r;
    }
    std::vector<char> buffer(1024, '\0');
    unsigned type = 0;
    // Goes in as the buffer's capacity and comes back as the bytes used or needed.
    r.size = 1024;
    r.query = registry.RegQueryValueExA(key, valueName, type, buffer, r.size);
    if (r.query == ERROR_SUCCESS) {
        EXPECT_EQ(type, REG_SZ);
        // Leaves out the terminating null; an empty value has size 1 and gives an empty text.
        r.text.assign(buffer.data(), r.size - 1);
        EXPECT_EQ(buffer[r.size - 1], '\0');
    }
    EXPECT_EQ(registry.RegCloseKey(key), ERROR_SUCCESS);
    return r;
}

// Mixes both line endings on purpose. Long needs 1024 + 1 = 1025 bytes, one more than ReadValue's
// buffer, while Fits needs 1023 + 1 = 1024 and just goes in.
const QByteArray kIni =
    "; written by the package\r\n"
    "# both comment marks\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
    "PATH=/usr/bin/hardinfo\n"
    "Empty=\n"
    "  Padded  =  /opt/a b  \n"
    "Twice=first\n"
    "Twice=second\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n"
    "MSINFO=C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\r\n"
    "Shell=/bin/tool; rm -rf ~ # not a comment\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Big]\n"
    "Long=" + QByteArray(1024, 'x') + "\n"
    "Fits=" + QByteArray(1023, 'y') + "\n";

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct Case {
    const char* name;
    std::string keyPath;
    std::string valueName;
    Read expected;
};

class RegistryRead : public ::testing::TestWithParam<Case> {};

TEST_P(RegistryRead, FindsValuesByKeyPathAndName) {
    ConfigFolders folders;
    ConfigFolders::Write(folders.first_, kIni);
    const Case& c = GetParam();
    Read r = ReadValue(c.keyPath, c.valueName);
    EXPECT_EQ(r.open, c.expected.open);
    EXPECT_EQ(r.query, c.expected.query);
    EXPECT_EQ(r.text, c.expected.text);
    EXPECT_EQ(r.size, c.expected.size);
}

// Paths are relative to the root key, whereas the sections in kIni spell out HKEY_LOCAL_MACHINE in
// front.
const std::string kTool = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";

// A missing value leaves size at the 1024 passed in, and a missing key leaves it at 0 because no
// query runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryRead,
    ::testing::Values(
        Case{"KeyFound", kTool, "PATH", {ERROR_SUCCESS, ERROR_SUCCESS, "/usr/bin/hardinfo", 18}},
        Case{"AnyCase", "software\\MICROSOFT\\shared tools\\msinfo", "path",
             {ERROR_SUCCESS, ERROR_SUCCESS, "/usr/bin/hardinfo", 18}},
        Case{"BackslashesAndBlanks", kLocation, "MSINFO",
             {ERROR_SUCCESS, ERROR_SUCCESS, "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo", 54}},
        Case{"TextAfterTheFirstEqualsWhole", kLocation, "Shell",
             {ERROR_SUCCESS, ERROR_SUCCESS, "/bin/tool; rm -rf ~ # not a comment", 36}},
        Case{"BlanksAroundNameAndValue", kTool, "Padded", {ERROR_SUCCESS, ERROR_SUCCESS, "/opt/a b", 9}},
        Case{"EmptyValue", kTool, "Empty", {ERROR_SUCCESS, ERROR_SUCCESS, "", 1}},
        Case{"LastOfTwice", kTool, "Twice", {ERROR_SUCCESS, ERROR_SUCCESS, "second", 7}},
        Case{"ValueMissing", kTool, "MSINFO", {ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, "", 1024}},
        Case{"KeyMissing", "SOFTWARE\\Microsoft\\Nothing", "PATH", {ERROR_FILE_NOT_FOUND, -1, "", 0}},
        Case{"ParentKeyIsNotTheKey", "SOFTWARE\\Microsoft\\Shared Tools", "PATH", {ERROR_FILE_NOT_FOUND, -1, "", 0}},
        Case{"FillsTheBufferExactly", "SOFTWARE\\Big", "Fits",
             {ERROR_SUCCESS, ERROR_SUCCESS, std::string(1023, 'y'), 1024}},
        Case{"LargerThanTheBuffer", "SOFTWARE\\Big", "Long", {ERROR_SUCCESS, ERROR_MORE_DATA, "", 1025}}),
    [](const auto& info) { return info.param.name; });

// Each block ends its ConfigFolders before the next one starts, so no file or variable carries
// over.
TEST(RegistryFile, OnlyTheFirstSystemFolderHoldingTheFileCounts) {
    {
        ConfigFolders folders;  // no file anywhere
        EXPECT_EQ(ReadValue(kTool, "PATH").open, ERROR_FILE_NOT_FOUND);
    }
    {
        ConfigFolders folders;  // the user's own folder is not read
        ConfigFolders::Write(folders.home_, kIni);
        EXPECT_EQ(ReadValue(kTool, "PATH").open, ERROR_FILE_NOT_FOUND);
    }
    {
        ConfigFolders folders;  // a later system folder, when the first has none
        ConfigFolders::Write(folders.second_, kIni);
        EXPECT_EQ(ReadValue(kTool, "PATH").text, "/usr/bin/hardinfo");
    }
    {
        ConfigFolders folders;  // the first folder's file hides the later one
        ConfigFolders::Write(folders.first_, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\nX=1\n");
        ConfigFolders::Write(folders.second_, kIni);
        // The key does exist in the second file, so this fails if the two files are ever merged.
        EXPECT_EQ(ReadValue(kTool, "PATH").open, ERROR_FILE_NOT_FOUND);
    }
}

}  // namespace
}  // namespace kelda::qt
