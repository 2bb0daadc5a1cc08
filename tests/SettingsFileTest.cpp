// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The settings file the desktop shares between copies of the game: its INI
// text, its whole-file replacement, two copies at game over at once, a kill
// in the middle of the writes and the stores it cannot write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileBackedPlatform.h"
#include "core/Game.h"
#include "platform/posix/IniText.h"
#include "storage/HighScores.h"

namespace kelda::testing {
namespace {

namespace fs = std::filesystem;
using posix::IniText;
using posix::SettingsFile;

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
    // Blanks are dropped around a bare value but kept within quotes, a bare list is joined again
    // with ", ", and a semicolon outside quotes starts a comment. "\x00e9" is one character, which
    // comes back as its two UTF-8 bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},       {"  padded  ", "padded"},   {"\"  kept  \"", "  kept  "},
        {"a, b ,c", "a, b, c"},   {"\"a, b\"", "a, b"},       {"x ; comment", "x"},
        {"\\x41\\t!", "A\t!"},    {"\\x00e9", "\xC3\xA9"},    {"@@at", "@at"},
        {"@ByteArray(raw)", "raw"}};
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

TEST(SettingsFile, SeesWhatAnotherCopyWroteSinceItLastLooked) {
    Folder folder;
    // Two objects over one path stand for two running copies; neither is told what the other
    // writes.
    SettingsFile mine(folder.File()), theirs(folder.File());
    ASSERT_TRUE(mine.Write("HSX", "1P", "MINE"));
    ASSERT_TRUE(mine.Commit());
    for (const char* name : {"THEIRS", "THEIRZ"}) {  // same size, same moment: still seen
        ASSERT_TRUE(theirs.Write("HSX", "1P", name));
        ASSERT_TRUE(theirs.Commit());
        EXPECT_EQ(mine.Read("HSX", "1P"), name);
        mine.Commit();
    }
}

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

struct Unwritable {
    const char* label;
    // Prepares the folder before the store is opened. A plain function pointer, so the lambdas
    // below cannot capture anything and get the folder as an argument.
    void (*make)(const Folder&);
    bool stopsRoot;  // root writes through permission bits
};

class UnwritableStores : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableStores, RefuseTheWriteAndLeaveTheFileAsItWas) {
    if (!GetParam().stopsRoot && geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
    Folder folder;
    GetParam().make(folder);
    const std::string before = Slurp(folder.File());
    SettingsFile file(folder.File());
    // The refusal has to come from Write itself, while the caller can still report it, and not
    // first from Commit.
    EXPECT_FALSE(file.Write("HSX", "1P", "ACE"));
    EXPECT_EQ(file.Read("HSX", "1P"), std::nullopt) << "a refused write changes nothing";
    // With the write refused there is nothing left to store, so the commit succeeds and the
    // failure is not told twice.
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(Slurp(folder.File()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnwritableStores,
    ::testing::Values(
        Unwritable{"AFolderWhereTheFileShouldBe", [](const Folder& f) { fs::create_directories(f.File()); }, true},
        Unwritable{"AFileWhereTheFolderShouldBe", [](const Folder& f) { Spill((f.path / "KELDA").string(), ""); },
                   true},
        Unwritable{"AReadOnlyFolder",
                   [](const Folder& f) {
                       Spill(f.File(), "[HSX]\n1S=5\n");
                       // Read and enter stay allowed: the old file can still be read, but no new
                       // file can be created beside it.
                       fs::permissions(f.path / "KELDA", fs::perms::owner_read | fs::perms::owner_exec);
                   },
                   false},
        Unwritable{"AReadOnlyFile",
                   [](const Folder& f) {
                       Spill(f.File(), "[HSX]\n1S=5\n");
                       // The folder stays writable here, and POSIX lets a rename replace a
                       // read-only file in such a folder. The refusal must therefore come from
                       // looking at the file's own permissions.
                       fs::permissions(f.File(), fs::perms::owner_read);
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SettingsFile, AReplacementThatFailsIsReportedAndItsWritesForgotten) {
    Folder folder;
    SettingsFile file(folder.File());
    // Accepted because nothing is in the way yet. The obstacle is put there between Write and
    // Commit, so only the replacement can fail.
    ASSERT_TRUE(file.Write("HSX", "1P", "ACE"));
    // Taken, then the file cannot be put in place: a full folder stands there now.
    fs::create_directories(fs::path(folder.File()) / "inside");
    std::vector<std::string> lost;
    EXPECT_FALSE(file.Commit(&lost));
    // The caller learns which sections were lost, by name.
    EXPECT_THAT(lost, ::testing::ElementsAre("HSX"));
    EXPECT_EQ(file.Read("HSX", "1P"), std::nullopt);
    // The half-way file must not be left lying beside the settings when it could not take their
    // place.
    EXPECT_FALSE(fs::exists(folder.File() + ".new"));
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

TEST(SharedTable, AKillDuringTheWritesLeavesAWholeTable) {
    Folder folder;
    // A file big enough that a kill often falls into the rewrite.
    std::string junk = "[JUNK]\n";
    for (int i = 0; junk.size() < (256 << 10); ++i) junk += "k" + std::to_string(i) + "=some value\n";
    Spill(folder.File(), junk);
    // Never reset between rounds: the scores rise to at most 1500, so each new one beats all
    // before it and changes the top of the table.
    int next = 1;
    for (int kill = 0; kill < 30; ++kill) {
        std::vector<int> scores;
        for (int i = 0; i < 50; ++i) scores.push_back(next++);
        pid_t child = GameOversInAChild(folder.File(), "N", scores);
        // Between 5 and 23 milliseconds in steps of 3, so the kills fall at different points of
        // the child's work.
        usleep(static_cast<useconds_t>(5000 + 3000 * (kill % 7)));
        ::kill(child, SIGKILL);
        // Once this returns the child is gone and can write no more, so the table read next does
        // not change under the test.
        waitpid(child, nullptr, 0);
        // Every name still stands beside the score it was typed for.
        for (const std::string& place : Table(folder.File())) {
            if (place == "NOBODY=0") continue;
            // For "N57=57" the text between the first letter and the equals sign is "57", and so
            // is the text after it. A table stored halfway would pair a name with the score of
            // another entry.
            EXPECT_EQ(place.substr(1, place.find('=') - 1), place.substr(place.find('=') + 1));
        }
    }
    // The lock went with the killed copies: the next game over is stored.
    pid_t last = GameOversInAChild(folder.File(), "N", {30000});
    int status = 0;
    waitpid(last, &status, 0);
    // 30000 is above anything the loop reached, so it must stand first. A lock left behind by a
    // killed copy would keep it out.
    EXPECT_EQ(Table(folder.File()).front(), "N30000=30000");
    // The other section has come through every rewrite and every kill byte for byte.
    EXPECT_EQ(Slurp(folder.File()).substr(0, junk.size()), junk);
}

}  // namespace
}  // namespace kelda::testing
