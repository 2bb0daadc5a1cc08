// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The settings file the desktop shares between copies of the game: its INI
// text, its whole-file replacement, two copies at game over at once, a kill
// in the middle of the writes and the stores it cannot write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AsNobody.h"
#include "FileBackedPlatform.h"
#include "core/Game.h"
#include "platform/posix/IniText.h"
#include "storage/HighScores.h"

namespace kelda::testing {
namespace {

namespace fs = std::filesystem;
using posix::IniText;
using posix::SettingsFile;
using posix::SystemCalls;

// A fresh temporary folder for one test, removed with all its contents when the test leaves its
// scope.
struct Folder {
    fs::path path;
    Folder() {
        // mkdtemp writes the chosen name over the six X's, so it needs a buffer of its own that
        // can be changed, not a literal.
        std::string name = (fs::temp_directory_path() / "kelda-settings-XXXXXX").string();
        path = mkdtemp(name.data());
    }
    ~Folder() {
        // The calls that take an error_code do not throw on failure, which matters in a
        // destructor.
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    // Gives the path only. Neither the file nor the KELDA folder exists until a test or a store
    // creates it.
    std::string File() const { return (path / "KELDA" / "KELDA.ini").string(); }
};

// The bytes of a file, with no translation of line ends. A missing file reads as an empty text.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates missing parent folders and replaces earlier contents. The stream is a temporary, so it
// is closed and its text written out by the time the function returns.
void Spill(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The real calls, with a log of what they did to the settings file and its
// temporaries and folders, and one kind of them made to fail.
struct WatchedCalls : SystemCalls {
    std::string failing;  // "open", "temp", "write", "fsync", "rename", "lock" or "access"
    bool sameStamps = false;  // every file looks alike, as on stores that count whole seconds
    std::string planted;      // a link to this is planted where the first temporary is to be made
    int busyFor = 0;          // lock answers before the real ones: -1 for all of them
    int lockError = EWOULDBLOCK;
    int lockCalls = 0;
    unsigned modeAtFirstWrite = 0;
    int error = EIO;
    std::vector<std::string> log;  // "write temp", "fsync folder KELDA", …
    std::map<int, std::string> what;  // an open descriptor's name in the log

    int Fail() {
        errno = error;
        return -1;
    }
    static std::string Named(const std::string& path, int flags) {
        std::string name = fs::path(path).filename().string();
        if (flags & O_DIRECTORY) return "folder " + name;
        return name.find(".ini.new") != std::string::npos ? "temp" : name;
    }
    int Open(const std::string& path, int flags, mode_t mode) override {
        const bool temp = Named(path, flags) == "temp";
        if ((failing == "open" && !temp && !(flags & O_DIRECTORY)) || (failing == "temp" && temp)) return Fail();
        if (temp && !planted.empty()) {
            fs::create_symlink(planted, path);
            planted.clear();
        }
        int fd = SystemCalls::Open(path, flags, mode);
        if (fd >= 0) what[fd] = Named(path, flags);
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (failing == "write") return Fail();
        struct stat st {};
        if (!modeAtFirstWrite && fstat(fd, &st) == 0) modeAtFirstWrite = st.st_mode & 07777;
        if (log.empty() || log.back() != "write " + what[fd]) log.push_back("write " + what[fd]);
        return SystemCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        if (failing == "fsync" && what[fd] == "temp") return Fail();
        log.push_back("fsync " + what[fd]);
        return SystemCalls::Fsync(fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        if (failing == "rename") return Fail();
        log.push_back("rename " + Named(from, 0) + " " + Named(to, 0));
        return SystemCalls::Rename(from, to);
    }
    int Lock(int fd, int operation) override {
        ++lockCalls;
        if (busyFor == 0) return SystemCalls::Lock(fd, operation);
        if (busyFor > 0) --busyFor;
        errno = lockError;
        return -1;
    }
    int Stat(const std::string& path, struct stat& st) override {
        int result = SystemCalls::Stat(path, st);
        if (result == 0 && sameStamps && S_ISREG(st.st_mode)) {
            st.st_ino = 12;  // the freed number, handed straight back
            st.st_size = 100;
            st.st_mtim = st.st_ctim = {1700000000, 0};
        }
        return result;
    }
    int Access(const std::string& path, int mode) override {
        return failing == "access" && (mode & W_OK) ? Fail() : SystemCalls::Access(path, mode);
    }
};

// What the folder of the settings file holds, by name.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// --- The INI text -------------------------------------------------------------

TEST(IniText, EveryTextComesBackExactly) {
    // Some literals are split on purpose: "\x012" would be read as one longer escape, and "\07" as
    // one octal character. The text with the NUL inside also needs its length, 5, or it would stop
    // after "nul".
    const std::string texts[] = {"250", "", "<b>ACE</b>", "  two  words ", "a, b", "x=y; #z", "@Variant(0)",
                                 "@", "\"quoted\"", "back\\slash", "tab\there", "line\r\nbreak", "\x01" "2",
                                 std::string("nul\0" "7", 5), "\xE2\x80\x8F" "rtl", "[HSX]", "#not a comment",
                                 std::string(10000, 'W')};
    IniText ini;
    for (std::size_t i = 0; i < std::size(texts); ++i) ini.Set("HSX", std::to_string(i + 1) + "P", texts[i]);
    // Read back by a second IniText from the text alone, so a value that survives only in memory
    // does not pass.
    IniText back = IniText::Parse(ini.Text());
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(back.Get("HSX", std::to_string(i + 1) + "P"), texts[i]) << i;
}

TEST(IniText, ReadsHandWrittenValuesAsQtDoes) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},       {"  padded  ", "padded"},   {"\"  kept  \"", "  kept  "},
        {"a, b ,c", "a, b, c"},   {"\"a, b\"", "a, b"},       {"x ; comment", "x"},
        {"\\x41\\t!", "A\t!"},    {"\\x00e9", "\xC3\xA9"},    {"@@at", "@at"},
        {"@ByteArray(raw)", "raw"}, {"abc\\\ndef", "abcdef"},  {"abc\\\r\n  def", "abc  def"},
        {"\"a\nb\"", "a\nb"},          {"ab\\\n;c", "ab"}};
    for (const auto& [written, read] : cases) {
        IniText ini = IniText::Parse(std::string("[S]\nk=") + written + "\n");
        EXPECT_EQ(ini.Get("S", "k"), read) << written;
    }
}

TEST(IniText, ARewriteKeepsOtherSectionsByteExact) {
    // The escape and the quoted part would look different if this section were decoded and written
    // anew: "\x41" would come back as a plain A. Equal bytes show that it is carried over as it
    // stood.
    const std::string other = "[DESKTOP]\nMute=1\nOdd=\\x41 \"q, r\"\n";
    IniText ini = IniText::Parse(other + "\n[HSX]\n1P=OLD\n1P=LAST\n");
    EXPECT_EQ(ini.Get("HSX", "1P"), "LAST");  // a key given twice keeps its last value
    ini.Set("HSX", "1P", "NEW");
    ini.Set("SPEED", "GS", "250");
    // The key that was given twice is left with one line, in its old place, and the new section
    // goes to the end after an empty line.
    EXPECT_EQ(ini.Text(), other + "\n[HSX]\n1P=NEW\n\n[SPEED]\nGS=250\n");
}

// Section and key names with the characters the file itself uses.
TEST(IniText, EveryNameComesBackExactly) {
    const std::string names[] = {"a;b", "a=b", ";", "=", "a", "[x]", "#x", "%41", "a/b", "back\\slash", " spaced ",
                                 "\xC3\xA9"};
    IniText ini;
    for (const std::string& section : names)
        for (const std::string& key : names) ini.Set(section, key, section + "|" + key);
    IniText back = IniText::Parse(ini.Text());
    for (const std::string& section : names)
        for (const std::string& key : names)
            EXPECT_EQ(back.Get(section, key), section + "|" + key) << section << " " << key;
}

// Whole files as an editor or another system may leave them.
struct HandWritten {
    const char* label;
    std::string text;
};

class HandWrittenFiles : public ::testing::TestWithParam<HandWritten> {};

TEST_P(HandWrittenFiles, ReadTheSameNamesAndValues) {
    IniText ini = IniText::Parse(GetParam().text);
    EXPECT_EQ(ini.Get("HSX", "1P"), "ACE");
    EXPECT_EQ(ini.Get("HSX", "1S"), "120");
    EXPECT_EQ(ini.Get("SPEED", "GS"), "a, b");
    EXPECT_EQ(ini.Get("HSX", "GS"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, HandWrittenFiles,
    ::testing::Values(
        HandWritten{"LineFeeds", "[HSX]\n1P=ACE\n1S=120\n\n[SPEED]\nGS=\"a, b\"\n"},
        HandWritten{"CarriageReturnsAndLineFeeds", "[HSX]\r\n1P=ACE\r\n1S=120\r\n\r\n[SPEED]\r\nGS=\"a, b\"\r\n"},
        HandWritten{"CarriageReturns", "[HSX]\r1P=ACE\r1S=120\r[SPEED]\rGS=a, b"},
        HandWritten{"AByteOrderMark", "\xEF\xBB\xBF[HSX]\n1P=ACE\n1S=120\n[SPEED]\nGS=a, b\n"},
        HandWritten{"ContinuedLines", "[HSX]\n1P=A\\\nCE\n1S=1\\\r\n20 ; a comment \\\n[SPEED]\nGS=\"a,\\\n b\"\n"},
        HandWritten{"CommentsBlanksAndNoLastLineEnd",
                    "; kept by hand\r\n  [HSX]  \r\n\t1P = ACE ; the best\r\n1S=120\r\n[SPEED]\r\nGS = a ,b"}),
    [](const auto& info) { return std::string(info.param.label); });

// A line left open at the end of a file (a quote, a backslash) does not take
// in what a rewrite puts after it.
TEST(IniText, ALineLeftOpenTakesInNothingARewriteAdds) {
    for (const char* open : {"[HSX]\n2P=\"a50\n\n[,", "[HSX]\n2P=ab\\", "[HSX]\n\"2P=x", "[HSX]\n2P=\"a\\",
                             "[HSX]\n2P=\\\r\r", "[HSX]\n2P=\"a\" b \t\\", "[a\"b]\nk=1\n[HSX]\n2P=x"}) {
        IniText ini = IniText::Parse(open);
        ini.Set("HSX", "3P", "NEW");
        ini.Set("SPEED", "GS", "5");
        IniText back = IniText::Parse(ini.Text());
        EXPECT_EQ(back.Get("HSX", "2P"), ini.Get("HSX", "2P")) << open;
        EXPECT_EQ(back.Get("HSX", "3P"), "NEW") << open;
        EXPECT_EQ(back.Get("SPEED", "GS"), "5") << open;
    }
}

TEST(IniText, AByteOrderMarkIsWrittenAgainOnlyWhereItWas) {
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        IniText ini = IniText::Parse(mark + "[HSX]\n1P=OLD\n");
        ini.Set("HSX", "1P", "NEW");
        EXPECT_EQ(ini.Text(), mark + "[HSX]\n1P=NEW\n");
    }
}

// --- The file -------------------------------------------------------------------

TEST(SettingsFile, ABatchReachesTheFileInOneReplacementAndKeepsTheRest) {
    Folder folder;
    // A big file: its other section must survive, and it is rewritten once.
    std::string junk = "[JUNK]\n";
    for (int i = 0; junk.size() < (1 << 20); ++i) junk += "k" + std::to_string(i) + "=some value\n";
    Spill(folder.File(), junk);
    // The inode number tells a replaced file from an untouched one: a new file renamed over the
    // old exists beside it for a moment, so the two cannot share a number.
    struct stat before {}, during {}, after {};
    ASSERT_EQ(stat(folder.File().c_str(), &before), 0);

    SettingsFile file(folder.File());
    // Twenty writes and a single Commit, as when a whole table is stored.
    for (int n = 1; n <= 10; ++n) {
        ASSERT_TRUE(file.Write("HSX", std::to_string(n) + "P", "NAME" + std::to_string(n)));
        ASSERT_TRUE(file.Write("HSX", std::to_string(n) + "S", std::to_string(n)));
    }
    ASSERT_EQ(stat(folder.File().c_str(), &during), 0);
    EXPECT_EQ(during.st_ino, before.st_ino) << "nothing reaches the file before the batch ends";
    EXPECT_EQ(file.Read("HSX", "3P"), "NAME3") << "the batch reads its own writes";
    ASSERT_TRUE(file.Commit());

    ASSERT_EQ(stat(folder.File().c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the old one's place";
    std::string text = Slurp(folder.File());
    EXPECT_EQ(text.substr(0, junk.size()), junk);
    // A new SettingsFile has no pending writes, so this value can come only from the disk.
    EXPECT_EQ(SettingsFile(folder.File()).Read("HSX", "10S"), "10");
}

// Neither the inode number nor the timestamps tell a replaced file from the
// one read: a freed inode number comes straight back, and some stores keep
// whole seconds only.
class AnotherCopy : public ::testing::TestWithParam<bool> {};

TEST_P(AnotherCopy, IsSeenSinceThisOneLastLooked) {
    Folder folder;
    WatchedCalls calls;
    calls.sameStamps = GetParam();
    SettingsFile mine(folder.File(), calls), theirs(folder.File(), calls);
    ASSERT_TRUE(mine.Write("HSX", "1P", "MINE"));
    ASSERT_TRUE(mine.Commit());
    for (const char* name : {"THEIRS", "THEIRZ"}) {  // same size, same moment: still seen
        ASSERT_TRUE(theirs.Write("HSX", "1P", name));
        ASSERT_TRUE(theirs.Commit());
        EXPECT_EQ(mine.Read("HSX", "1P"), name);
        mine.Commit();
    }
}

INSTANTIATE_TEST_SUITE_P(Stamps, AnotherCopy, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AllAlike" : "AsTheyAre"; });

TEST(SettingsFile, ALinkedFileIsReplacedWhereItPoints) {
    Folder folder;
    const std::string kept = (folder.path / "kept.ini").string();
    Spill(kept, "[SPEED]\nGS=20\n");
    fs::create_directories(fs::path(folder.File()).parent_path());
    // The link's target lies outside the KELDA folder. A rename onto the link's own name would
    // leave a plain file there and kept.ini with its old text.
    fs::create_symlink(kept, folder.File());
    SettingsFile file(folder.File());
    ASSERT_TRUE(file.Write("HSX", "1P", "ACE"));
    ASSERT_TRUE(file.Commit());
    EXPECT_TRUE(fs::is_symlink(folder.File()));
    EXPECT_EQ(Slurp(kept), "[SPEED]\nGS=20\n\n[HSX]\n1P=ACE\n");
}

// The file's folder is synced after the rename: for a linked file, the
// folder of the file it points to.
class Replacements : public ::testing::TestWithParam<bool> {};

TEST_P(Replacements, PutTheNewFileOnTheDiskBeforeItReplacesTheOld) {
    Folder folder;
    const bool linked = GetParam();
    const std::string real = linked ? (folder.path / "elsewhere" / "kept.ini").string() : folder.File();
    Spill(real, "[HSX]\n1P=OLD\n");
    if (linked) {
        fs::create_directories(fs::path(folder.File()).parent_path());
        fs::create_symlink(real, folder.File());
    }
    WatchedCalls calls;
    SettingsFile file(folder.File(), calls);
    ASSERT_TRUE(file.Write("HSX", "1P", "ACE"));
    ASSERT_TRUE(file.Commit());
    const std::string name = fs::path(real).filename().string();
    const std::string where = fs::path(real).parent_path().filename().string();
    EXPECT_THAT(calls.log,
                ::testing::ElementsAre("write temp", "fsync temp", "rename temp " + name, "fsync folder " + where));
}

INSTANTIATE_TEST_SUITE_P(Files, Replacements, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Linked" : "Plain"; });

// What may lie beside the settings file when a copy saves: the save goes
// where it should, what killed copies left is cleared, nothing else is.
struct Leftover {
    const char* label;
    void (*make)(const fs::path& folder);
    std::vector<std::string> after;  // the folder's listing after the save
};

class Leftovers : public ::testing::TestWithParam<Leftover> {};

TEST_P(Leftovers, NeitherBlockNorMisleadTheSave) {
    Folder folder;
    const fs::path in = fs::path(folder.File()).parent_path();
    Spill(folder.File(), "[HSX]\n1P=OLD\n");
    Spill((folder.path / "victim").string(), "mine");
    GetParam().make(in);
    SettingsFile file(folder.File());
    ASSERT_TRUE(file.Write("HSX", "1P", "ACE"));
    ASSERT_TRUE(file.Commit());
    EXPECT_FALSE(fs::is_symlink(folder.File()));
    EXPECT_EQ(Slurp(folder.File()), "[HSX]\n1P=ACE\n");
    EXPECT_EQ(Slurp((folder.path / "victim").string()), "mine");
    EXPECT_THAT(Listing(in), ::testing::ElementsAreArray(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    BesideTheFile, Leftovers,
    ::testing::Values(
        Leftover{"ALinkAtTheOldFixedName",
                 [](const fs::path& in) { fs::create_symlink(in.parent_path() / "victim", in / "KELDA.ini.new"); },
                 {"KELDA.ini"}},
        Leftover{"AFolderAtTheOldFixedName",
                 [](const fs::path& in) { Spill((in / "KELDA.ini.new" / "inside").string(), ""); },
                 {"KELDA.ini", "KELDA.ini.new"}},
        Leftover{"ReadOnlyTemporariesOfKilledCopies",
                 [](const fs::path& in) {
                     for (const char* name : {"KELDA.ini.new", "KELDA.ini.new-Ab3xYz"}) {
                         Spill((in / name).string(), "[HSX]\n1P=HALF");
                         fs::permissions(in / name, fs::perms::owner_read);
                     }
                 },
                 {"KELDA.ini"}},
        Leftover{"FilesThatAreNoTemporaries",
                 [](const fs::path& in) {
                     for (const char* name : {"KELDA.ini.bak", "KELDA.ini.backup", "KELDA.ini.new-1", "OTHER.ini.new"})
                         Spill((in / name).string(), "kept");
                 },
                 {"KELDA.ini", "KELDA.ini.backup", "KELDA.ini.bak", "KELDA.ini.new-1", "OTHER.ini.new"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SettingsFile, ALinkPlantedAtTheTemporaryIsNotFollowed) {
    Folder folder;
    const std::string victim = (folder.path / "victim").string();
    Spill(victim, "mine");
    WatchedCalls calls;
    calls.planted = victim;
    SettingsFile file(folder.File(), calls);
    ASSERT_TRUE(file.Write("HSX", "1P", "ACE"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Slurp(victim), "mine");
    EXPECT_FALSE(fs::is_symlink(folder.File()));
    EXPECT_EQ(Slurp(folder.File()), "[HSX]\n1P=ACE\n");
}

// The mode a file had before a save, which the new file has before anything
// is written into it; 0 for no file, which then gets what the umask leaves
// of 0666.
class SavedModes : public ::testing::TestWithParam<unsigned> {};

TEST_P(SavedModes, StayAsTheyWere) {
    Folder folder;
    mode_t mask = umask(0);
    umask(mask);
    unsigned expected = GetParam() ? GetParam() : 0666 & ~mask;
    if (GetParam()) {
        Spill(folder.File(), "[HSX]\n1P=OLD\n");
        ASSERT_EQ(chmod(folder.File().c_str(), GetParam()), 0);
    }
    WatchedCalls calls;
    SettingsFile file(folder.File(), calls);
    ASSERT_TRUE(file.Write("HSX", "1P", "ACE"));
    ASSERT_TRUE(file.Commit());
    struct stat st {};
    ASSERT_EQ(stat(folder.File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, expected);
    EXPECT_EQ(calls.modeAtFirstWrite, expected) << "nobody else reads the new file before it has its mode";
}

INSTANTIATE_TEST_SUITE_P(Modes, SavedModes, ::testing::Values(0600u, 0640u, 0604u, 0u));

TEST(SettingsFile, AStoreThatStopsBeingWritableRefusesTheNextBatch) {
    Folder folder;
    SettingsFile file(folder.File());
    ASSERT_TRUE(file.Write("HSX", "1P", "ACE"));
    ASSERT_TRUE(file.Commit());
    fs::remove(folder.File());
    fs::create_directories(folder.File());
    EXPECT_FALSE(file.Write("HSX", "1P", "BOB"));
    EXPECT_TRUE(file.Commit());
    EXPECT_TRUE(fs::is_directory(folder.File()));
}

// The lock as another copy or the file system leaves it: reads never fail;
// a write waits its time for another copy and goes without a lock only
// where the file system has none, and then clears no other copy's temporary.
struct LockCase {
    const char* label;
    int busyFor;  // -1: never free
    int error;
    std::chrono::milliseconds wait;
    bool written;
    int lockCalls;  // 0: any number
};

class Locks : public ::testing::TestWithParam<LockCase> {};

TEST_P(Locks, AreWaitedForOrDoneWithoutAsTheyMust) {
    const LockCase& c = GetParam();
    Folder folder;
    Spill(folder.File(), "[HSX]\n1P=OLD\n");
    const std::string other = folder.File() + ".new-Ab3xYz";
    Spill(other, "");
    WatchedCalls calls;
    calls.busyFor = c.busyFor;
    calls.lockError = c.error;
    SettingsFile file(folder.File(), calls);
    file.SetLockWait(c.wait);
    EXPECT_EQ(file.Read("HSX", "1P"), "OLD");
    EXPECT_EQ(file.Write("HSX", "1P", "ACE"), c.written);
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(Slurp(folder.File()), c.written ? "[HSX]\n1P=ACE\n" : "[HSX]\n1P=OLD\n");
    EXPECT_EQ(fs::exists(other), !c.written || c.error == ENOLCK) << "a temporary is cleared under the lock only";
    if (c.lockCalls) {
        EXPECT_EQ(calls.lockCalls, c.lockCalls);
    }
}

using std::chrono::milliseconds;
INSTANTIATE_TEST_SUITE_P(
    States, Locks,
    ::testing::Values(LockCase{"FreeAtOnce", 0, EWOULDBLOCK, SettingsFile::kLockWait, true, 1},
                      LockCase{"LetGoWhileWaitedFor", 3, EWOULDBLOCK, std::chrono::hours(1), true, 4},
                      LockCase{"HeldByAStuckCopy", -1, EWOULDBLOCK, milliseconds(20), false, 0},
                      LockCase{"HeldWhereNothingMayWait", -1, EWOULDBLOCK, milliseconds(0), false, 1},
                      LockCase{"RefusedByTheFileSystem", -1, ENOLCK, SettingsFile::kLockWait, true, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// A store that cannot be written, made so in a way that holds for root as
// well, but for the read-only folder, which root writes through.
struct Unwritable {
    const char* label;
    std::string (*make)(const Folder&, WatchedCalls&);  // gives the settings file's path
};

class UnwritableStores : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableStores, RefuseTheWriteAndLeaveTheFileAsItWas) {
    Folder folder;
    WatchedCalls calls;
    const std::string path = GetParam().make(folder, calls);
    const std::string before = Slurp(path);
    SettingsFile file(path, calls);
    EXPECT_FALSE(file.Write("HSX", "1P", "ACE"));
    EXPECT_EQ(file.Read("HSX", "1P"), std::nullopt) << "a refused write changes nothing";
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(Slurp(path), before);
    EXPECT_EQ(calls.log, std::vector<std::string>()) << "nothing was written anywhere";
}

std::string AStoredTable(const Folder& f) {
    Spill(f.File(), "[HSX]\n1S=5\n");
    return f.File();
}

std::vector<Unwritable> UnwritableCases() {
    std::vector<Unwritable> cases = {
        {"AFolderWhereTheFileShouldBe",
         [](const Folder& f, WatchedCalls&) {
             fs::create_directories(f.File());
             return f.File();
         }},
        {"AFileWhereTheFolderShouldBe",
         [](const Folder& f, WatchedCalls&) {
             Spill((f.path / "KELDA").string(), "");
             return f.File();
         }},
        {"APathUnderAFile",
         [](const Folder& f, WatchedCalls&) {
             Spill((f.path / "file").string(), "");
             return (f.path / "file" / "KELDA" / "KELDA.ini").string();
         }},
        {"AReadOnlyFile",
         [](const Folder& f, WatchedCalls&) {
             AStoredTable(f);
             fs::permissions(f.File(), fs::perms::owner_read);
             return f.File();
         }},
        {"AReadOnlyFileSystem",
         [](const Folder& f, WatchedCalls& calls) {
             calls.failing = "access";
             calls.error = EROFS;
             return AStoredTable(f);
         }},
        {"AFileThatCannotBeRead",
         [](const Folder& f, WatchedCalls& calls) {
             calls.failing = "open";
             calls.error = EACCES;
             return AStoredTable(f);
         }},
    };
    if (geteuid() != 0)
        cases.push_back({"AReadOnlyFolder", [](const Folder& f, WatchedCalls&) {
                             AStoredTable(f);
                             fs::permissions(f.path / "KELDA", fs::perms::owner_read | fs::perms::owner_exec);
                             return f.File();
                         }});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Stores, UnwritableStores, ::testing::ValuesIn(UnwritableCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// The writes were taken; putting the new file in place then fails at one
// step: the batch says so, the old file stays whole and no temporary is left.
struct FailedStep {
    const char* label;
    const char* failing;
    int error;
};

class FailedReplacements : public ::testing::TestWithParam<FailedStep> {};

TEST_P(FailedReplacements, AreReportedAndLeaveTheOldFileAndNoTemporary) {
    Folder folder;
    const std::string before = "[HSX]\n1P=OLD\n";
    Spill(folder.File(), before);
    WatchedCalls calls;
    SettingsFile file(folder.File(), calls);
    ASSERT_TRUE(file.Write("HSX", "1P", "ACE"));
    calls.failing = GetParam().failing;
    calls.error = GetParam().error;
    std::vector<std::string> lost;
    EXPECT_FALSE(file.Commit(&lost));
    EXPECT_THAT(lost, ::testing::ElementsAre("HSX"));
    calls.failing.clear();
    EXPECT_EQ(Slurp(folder.File()), before);
    EXPECT_THAT(Listing(fs::path(folder.File()).parent_path()), ::testing::ElementsAre("KELDA.ini"));
    EXPECT_EQ(file.Read("HSX", "1P"), "OLD") << "the lost write is forgotten";
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedReplacements,
                         ::testing::Values(FailedStep{"NoRoomForTheTemporary", "temp", ENOSPC},
                                           FailedStep{"AFullDisk", "write", ENOSPC},
                                           FailedStep{"AFileSizeLimit", "write", EFBIG},
                                           FailedStep{"TheFileNotOnTheDisk", "fsync", EIO},
                                           FailedStep{"TheReplacementRefused", "rename", EIO}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SettingsFile, AReplacementThatFailsIsReportedAndItsWritesForgotten) {
    Folder folder;
    SettingsFile file(folder.File());
    ASSERT_TRUE(file.Write("HSX", "1P", "ACE"));
    // Taken, then the file cannot be put in place: a full folder stands there now.
    fs::create_directories(fs::path(folder.File()) / "inside");
    std::vector<std::string> lost;
    EXPECT_FALSE(file.Commit(&lost));
    EXPECT_THAT(lost, ::testing::ElementsAre("HSX"));
    EXPECT_EQ(file.Read("HSX", "1P"), std::nullopt);
    EXPECT_THAT(Listing(fs::path(folder.File()).parent_path()), ::testing::ElementsAre("KELDA.ini"));
}

// --- Copies of the game over one file ----------------------------------------

// Game overs in a child process: player 1 scores each of `scores` in turn
// and types a name that tells the score.
pid_t GameOversInAChild(const std::string& path, const std::string& prefix, std::vector<int> scores) {
    // The parent gets the child's process number at once and goes on while the child plays, so
    // several children can run side by side. The caller has to wait for each one.
    pid_t child = fork();
    if (child != 0) return child;
    int status = 0;
    try {
        std::ostringstream trace;
        FileBackedPlatform platform(trace, path);
        Game g(platform);
        for (int score : scores) {
            // Scores must fit into 16 bits; the largest used here is 30000.
            g.gs.Score1 = static_cast<int16>(score);
            platform.typed = prefix + std::to_string(score);
            CheckHighScores(g);
            // Empties the trace after each game over, as nobody reads it.
            trace.str("");
        }
        platform.file.Commit();
    } catch (...) {
        // Exceptions are all turned into exit status 1. One that escaped would unwind into the
        // child's copy of the test and carry on with it there.
        status = 1;
    }
    // Leaves without exit handlers and without flushing output buffers inherited from the parent,
    // which would otherwise be printed twice.
    _exit(status);
}

// The stored table as "NAME=SCORE", place 1 first.
std::vector<std::string> Table(const std::string& path) {
    // Opened anew on each call, so the table is what the disk holds now. Places never filled read
    // as "NOBODY=0".
    SettingsFile file(path);
    std::vector<std::string> places;
    for (int n = 1; n <= 10; ++n)
        places.push_back(file.Read("HSX", std::to_string(n) + "P").value_or("NOBODY") + "=" +
                         file.Read("HSX", std::to_string(n) + "S").value_or("0"));
    return places;
}

TEST(SharedTable, TwoCopiesAtGameOverTogetherKeepEveryoneEntries) {
    Folder folder;
    std::vector<int> a, b;
    // One copy gets the even scores 1000 to 1118, the other the odd ones 1001 to 1119. The ten
    // best therefore alternate between the copies, and an entry overwritten by the other copy
    // would leave a visible gap.
    for (int i = 0; i < 60; ++i) {
        a.push_back(1000 + 2 * i);
        b.push_back(1001 + 2 * i);
    }
    pid_t first = GameOversInAChild(folder.File(), "A", a);
    pid_t second = GameOversInAChild(folder.File(), "B", b);
    int status = 0;
    // Both children are running by now. Waiting for both before reading makes the table final, and
    // status 0 means that neither one threw or was killed.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_EQ(status, 0);
    // The ten best of both copies' 120 entries, whoever wrote last.
    EXPECT_THAT(Table(folder.File()),
                ::testing::ElementsAre("B1119=1119", "A1118=1118", "B1117=1117", "A1116=1116", "B1115=1115",
                                       "A1114=1114", "B1113=1113", "A1112=1112", "B1111=1111", "A1110=1110"));
}

// The lock is let go at the end of every batch, whether it wrote or only
// read: a copy of its own, not forked from the open one, saves meanwhile.
TEST(SharedTable, ASecondCopySavesWhileTheFirstStaysOpen) {
    Folder folder;
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t first = fork();
    if (first == 0) {
        SettingsFile file(folder.File());
        bool ok = file.Write("SPEED", "GS", "20") && file.Commit() && file.Read("SPEED", "GS") == "20";
        file.Commit();
        char c = ok ? 'y' : 'n';
        ok = write(ready[1], &c, 1) == 1 && read(done[0], &c, 1) == 1;  // open until the other has saved
        _exit(ok && file.Read("HSX", "1P") == "B500" ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    pid_t second = GameOversInAChild(folder.File(), "B", {500});
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Table(folder.File()).front(), "B500=500");
    ASSERT_EQ(write(done[1], "x", 1), 1);
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_EQ(status, 0) << "the first copy sees the second's entry";
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST(SharedTable, AKillDuringTheWritesLeavesAWholeTable) {
    Folder folder;
    // A file big enough that a kill often falls into the rewrite.
    std::string junk = "[JUNK]\n";
    for (int i = 0; junk.size() < (256 << 10); ++i) junk += "k" + std::to_string(i) + "=some value\n";
    Spill(folder.File(), junk);
    int next = 1;
    for (int kill = 0; kill < 30; ++kill) {
        std::vector<int> scores;
        for (int i = 0; i < 50; ++i) scores.push_back(next++);
        pid_t child = GameOversInAChild(folder.File(), "N", scores);
        usleep(static_cast<useconds_t>(5000 + 3000 * (kill % 7)));
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Every name still stands beside the score it was typed for.
        for (const std::string& place : Table(folder.File())) {
            if (place == "NOBODY=0") continue;
            EXPECT_EQ(place.substr(1, place.find('=') - 1), place.substr(place.find('=') + 1));
        }
    }
    // The lock went with the killed copies: the next game over is stored.
    pid_t last = GameOversInAChild(folder.File(), "N", {30000});
    int status = 0;
    waitpid(last, &status, 0);
    EXPECT_EQ(Table(folder.File()).front(), "N30000=30000");
    EXPECT_EQ(Slurp(folder.File()).substr(0, junk.size()), junk);
    EXPECT_THAT(Listing(fs::path(folder.File()).parent_path()), ::testing::ElementsAre("KELDA.ini"))
        << "the killed copies' temporaries are cleared";
}

// --- As an ordinary user ----------------------------------------------------------

// Run as root (as CI runs), every test of this file runs once more in a child
// dropped to `nobody`, in a folder of its own, where permission bits hold:
// the read-only cases among them.
TEST(AsAnOrdinaryUser, TheStoreTestsPassToo) {
    if (geteuid() != 0) GTEST_SKIP() << "this already is an ordinary user";
    NobodysRun run = RunAsNobody("IniText.*:*HandWrittenFiles.*:SettingsFile.*:*UnwritableStores.*:*Replacements.*:"
                                 "*SavedModes.*:*Leftovers.*:*Locks.*:*AnotherCopy.*:SharedTable.*");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("[       OK ] Stores/UnwritableStores."
                                                 "RefuseTheWriteAndLeaveTheFileAsItWas/AReadOnlyFolder"));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("SKIPPED")));
}

}  // namespace
}  // namespace kelda::testing
