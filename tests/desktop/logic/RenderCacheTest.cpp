// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rendered music kept between runs, and the ring it is played from.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/logic/FrameRing.h"
#include "platform/desktop/logic/RenderCache.h"

namespace kelda::qt {
namespace {

namespace fs = std::filesystem;

// Stores a made-up stereo piece through CacheWriter, reads it back through CacheReader, and checks
// what both give when the folder or the file is bad. The fixture gives each file test a folder of
// its own; Write runs Begin, Add in parts and Finish, and ReadBack runs Open and then NextBlock
// until nothing more comes. The last test drives FrameRing by hand on one thread, as writer and
// reader in turn, with positions counted in frames from the start of the piece.
constexpr int kRate = 44100;
// Two whole blocks and a short one.
constexpr long long kFrames = 2 * kCacheBlockFrames + 1000;

std::vector<std::int16_t> Piece() {
    std::vector<std::int16_t> samples(std::size_t(kFrames) * 2);
    // 7919 is odd, so the values run through all 65536 before one repeats, and a shifted or
    // swapped part shows up. The first two are -32768 and -24849.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(i * 7919 % 65536 - 32768);
    return samples;
}

class RenderCacheFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's folder.
        // The folder is not made here, so a plain Write also checks that Begin makes it.
        folder = fs::temp_directory_path() / ("kelda-cache-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Path() const { return (folder / "piece.pcm").string(); }

    // False as soon as any stage fails. `samples` must hold at least `frames` * 2 values, left and
    // right interleaved.
    bool Write(const std::vector<std::int16_t>& samples, int rate = kRate, long long frames = kFrames) {
        auto writer = CacheWriter::Begin(folder.string(), "piece.pcm", rate, frames);
        if (!writer) return false;
        // In uneven parts, as the renderer hands them over.
        for (long long at = 0; at < frames; at += 5000) {
            // The last part is what remains: with 12000 frames the parts are 5000, 5000 and 2000.
            const int count = int(std::min<long long>(5000, frames - at));
            if (!writer->Add(samples.data() + at * 2, count)) return false;
        }
        return writer->Finish();
    }
    // Every frame the reader gives before it stops.
    std::vector<std::int16_t> ReadBack(int rate = kRate, long long frames = kFrames) {
        std::vector<std::int16_t> all;
        auto reader = CacheReader::Open(Path(), rate, frames);
        // A refused file gives an empty result, the same as one whose first block is bad.
        if (!reader) return all;
        while (auto block = reader->NextBlock()) all.insert(all.end(), block->begin(), block->end());
        return all;
    }

    fs::path folder;
};

TEST_F(RenderCacheFile, GivesBackEveryFrameAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(Write(Piece()));
    EXPECT_EQ(ReadBack(), Piece());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Comparing the whole listing makes any leftover temporary fail the test, whatever it is
    // called.
    EXPECT_EQ(names, std::vector<std::string>{"piece.pcm"});
}

TEST_F(RenderCacheFile, RefusesAFileThatIsShortLongDamagedOrStale) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
        int rate;
        long long frames;
    } cases[] = {
        {"short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 1); }, kRate, kFrames},
        {"long", [](const std::string& p) { std::ofstream(p, std::ios::app) << 'x'; }, kRate, kFrames},
        {"a sample changed in the second block",
         [](const std::string& p) {
             // Opening for both in and out keeps the file's contents and length; out alone would
             // empty it, and the case would then test a short file.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(fs::file_size(p) / 2));
             f.put('\x55');
         },
         kRate, kFrames},
        {"made for another rate", [](const std::string&) {}, 48000, kFrames},
        {"made for another length", [](const std::string&) {}, kRate, kFrames - 1},
    };
    for (const Case& c : cases) {
        // Stored afresh for each case, over the file the case before has spoilt.
        ASSERT_TRUE(Write(Piece())) << c.what;
        c.spoil(Path());
        const std::vector<std::int16_t> got = ReadBack(c.rate, c.frames);
        // Fewer samples, not none: the reader may hand out good blocks before it meets the bad
        // one.
        EXPECT_LT(got.size(), Piece().size()) << c.what;
        // Whatever came before the damage is the piece itself.
        EXPECT_TRUE(std::equal(got.begin(), got.end(), Piece().begin())) << c.what;
    }
}

TEST_F(RenderCacheFile, AFolderThatCannotBeMadeOrAnUnfinishedFileKeepsNothing) {
    fs::create_directories(folder);
    std::ofstream(folder / "file") << "in the way";  // holds for root too
    // A plain file as the parent stops the folder from being made, where missing permissions would
    // not stop root.
    EXPECT_EQ(CacheWriter::Begin((folder / "file" / "kelda").string(), "piece.pcm", kRate, kFrames), nullptr);

    const std::vector<std::int16_t> piece = Piece();
    {
        // The inner scope destroys the writer before the folder is looked at, so its temporary
        // must be gone by then.
        auto writer = CacheWriter::Begin(folder.string(), "piece.pcm", kRate, kFrames);
        ASSERT_NE(writer, nullptr);
        ASSERT_TRUE(writer->Add(piece.data(), kCacheBlockFrames));
        EXPECT_FALSE(writer->Finish()) << "not all frames are in";
    }
    EXPECT_FALSE(fs::exists(Path()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "only the file in the way";
}

// The temporary of a render killed midway goes with the next store; the
// temporaries of writers still at work, however long they have been at it,
// and of one that has only just begun, stay, and so does a finished piece.
TEST_F(RenderCacheFile, TheNextStoreRemovesOnlyTheTemporariesOfWritersGone) {
    fs::create_directories(folder);
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto temporaries = [this](const std::string& name) {
        // rfind from position 0 is a test for a prefix: "live.pcm.new-AbC123" is found for
        // "live.pcm", the finished "live.pcm" is not.
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(name + ".new-", 0) == 0) found.push_back(entry.path());
        return found;
    };

    // A writer in another process, killed once its temporary is there.
    int ready[2];
    // Made before the fork so that both processes share it; the child's one byte says that Begin
    // has returned.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto writer = CacheWriter::Begin(folder.string(), "killed.pcm", kRate, kFrames);
        const char started = writer ? 'y' : 'n';
        static_cast<void>(write(ready[1], &started, 1));
        // Keeps the child's writer open until the kill, which runs no destructor and so leaves the
        // temporary behind.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes read return 0 instead of
    // waiting for good.
    close(ready[1]);
    char started = 0;
    const ssize_t heard = read(ready[0], &started, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    // Waits until the child has really ended, so that its writer is gone before the next store.
    // The checks on its byte come later, so that their failure leaves no paused child.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    ASSERT_EQ(heard, 1);
    ASSERT_EQ(started, 'y');

    // A writer that is still at work, in this process.
    constexpr long long kLiveFrames = 10;
    auto live = CacheWriter::Begin(folder.string(), "live.pcm", kRate, kLiveFrames);
    ASSERT_NE(live, nullptr);
    // No writer holds this one and its time is not set back below, so its age alone can keep it.
    std::ofstream(folder / "young.pcm.new-AbC123") << "its writer has only just made it";
    std::ofstream(folder / "old.pcm") << "a piece kept long ago";
    ASSERT_EQ(temporaries("killed.pcm").size(), 1u);
    ASSERT_EQ(temporaries("live.pcm").size(), 1u);
    // Without the older time this one would look as new as the young one. front() relies on the
    // sizes asserted above.
    fs::last_write_time(temporaries("killed.pcm").front(), anHourAgo);
    fs::last_write_time(temporaries("live.pcm").front(), anHourAgo);
    fs::last_write_time(folder / "old.pcm", anHourAgo);

    // Stores under another name, so the clearing must reach beyond the temporaries of the piece
    // being stored.
    ASSERT_TRUE(Write(Piece()));
    EXPECT_TRUE(temporaries("killed.pcm").empty());
    EXPECT_EQ(temporaries("live.pcm").size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "young.pcm.new-AbC123"));
    EXPECT_TRUE(fs::exists(folder / "old.pcm"));
    EXPECT_EQ(ReadBack(), Piece());

    // The live writer must still be able to finish, which shows more than its file's name being
    // there.
    const std::vector<std::int16_t> frames(kLiveFrames * 2, 1);
    ASSERT_TRUE(live->Add(frames.data(), int(kLiveFrames)));
    EXPECT_TRUE(live->Finish());
    EXPECT_TRUE(fs::exists(folder / "live.pcm"));
}

TEST(RenderCacheFolder, IsTheXdgCacheFolderOrTheHomesOwn) {
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    // Copied at once, since changing the variable may invalidate what getenv returned; the pointer
    // later tells only whether it was set.
    const std::string saved = savedCache ? savedCache : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CACHE_HOME", "/var/cache/me", 1);
    EXPECT_EQ(RenderCacheFolder(), "/var/cache/me/kelda");
    setenv("XDG_CACHE_HOME", "relative", 1);  // to be ignored
    EXPECT_EQ(RenderCacheFolder(), home + "/.cache/kelda");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(RenderCacheFolder(), home + "/.cache/kelda");
    if (savedCache) setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    EXPECT_NE(RenderCacheName("a"), RenderCacheName("b"));
}

TEST(RenderFrameRing, GivesOnlyWholeSpansAndHoldsNoMoreThanItsRoom) {
    FrameRing ring(8);
    std::vector<std::int16_t> piece(40);
    // Each sample is its own index, so frame f holds 2f and 2f + 1; the -1 in `out` occurs nowhere
    // in the piece and shows an untouched buffer.
    for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = std::int16_t(i);
    std::vector<std::int16_t> out(8, -1);
    EXPECT_EQ(ring.Write(0, piece.data(), 6), 6);
    EXPECT_FALSE(ring.Read(4, out.data(), 4)) << "frames 6 and 7 are not there yet";
    EXPECT_EQ(out, std::vector<std::int16_t>(8, -1));
    // The failed read has still moved the reader to frame 4. From 6, 14 frames are offered and 6
    // taken, up to 12; with the reader at 0 there would be room for 2.
    EXPECT_EQ(ring.Write(6, piece.data() + 12, 14), 6) << "room up to frame 4 + 8";
    ASSERT_TRUE(ring.Read(4, out.data(), 4));
    EXPECT_EQ(out, std::vector<std::int16_t>(piece.begin() + 8, piece.begin() + 16));
    // Across the ring's end.
    ASSERT_TRUE(ring.Read(8, out.data(), 4));
    EXPECT_EQ(out, std::vector<std::int16_t>(piece.begin() + 16, piece.begin() + 24));
    // The reader jumps ahead (the live synthesizer filled in): the writer skips what it passed.
    EXPECT_FALSE(ring.Read(16, out.data(), 2));
    // Frames 12 to 15 lie behind the reader, now at 16, yet count as taken, so the result is 8 and
    // the end is 20.
    EXPECT_EQ(ring.Write(12, piece.data() + 24, 8), 8);
    EXPECT_EQ(ring.Written(), 20);
    ASSERT_TRUE(ring.Read(16, out.data(), 4));
    EXPECT_EQ(out, std::vector<std::int16_t>(piece.begin() + 32, piece.begin() + 40));
}

}  // namespace
}  // namespace kelda::qt
