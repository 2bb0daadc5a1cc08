// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/logic/RenderCache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

namespace kelda::qt {

namespace {

constexpr char kMagic[8] = {'K', 'E', 'L', 'D', 'A', 'P', 'C', 'M'};
// Part of the header that Open compares whole, so raising it makes files written before count as
// no match.
constexpr std::uint32_t kFormat = 1;
// Mark, format, rate and frame count: 24 bytes, at the offsets Header writes them to.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8;
// Begin puts this in a temporary's name and the clean-up looks for it, so both must use the same
// text.
constexpr const char* kTemporaryMark = ".new-";
// Only for the moment between a writer making its temporary and locking it.
constexpr std::chrono::minutes kStaleAfter{5};

// 64-bit FNV-1a. `hash` is the starting value: passing an earlier result carries that sum on over
// more data, and another number gives a different sum of the same data.
std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// A block's checksum also names its place, so blocks swapped around fail.
std::uint64_t BlockSum(const std::int16_t* samples, int frames, long long block) {
    // A frame is two 16-bit samples, hence 4 bytes.
    return Fnv(samples, std::size_t(frames) * 4, Fnv(&block, sizeof block));
}

// Numbers are laid down in the machine's own byte order. The reader builds the header it expects
// the same way and compares all of it.
std::array<char, kHeaderBytes> Header(int rate, long long frames) {
    std::array<char, kHeaderBytes> header{};
    const auto r = std::uint32_t(rate);
    const auto f = std::uint64_t(frames);
    std::memcpy(header.data(), kMagic, 8);
    std::memcpy(header.data() + 8, &kFormat, 4);
    std::memcpy(header.data() + 12, &r, 4);
    std::memcpy(header.data() + 16, &f, 8);
    return header;
}

long long FileBytes(long long frames) {
    // Rounded up, since a short last block has a checksum too. If a block held 100 frames, 250
    // frames would make 3 blocks and 24 + 1000 + 24 = 1048 bytes.
    const long long blocks = (frames + kCacheBlockFrames - 1) / kCacheBlockFrames;
    return static_cast<long long>(kHeaderBytes) + frames * 4 + blocks * 8;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        // write may take less than it was given, so the rest is offered again; an interrupted call
        // is simply repeated.
        const ssize_t n = write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= std::size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        // The end of the file before `size` bytes counts as failure, so a cut-off file never
        // passes as read.
        if (n <= 0) return false;
        at += n;
        size -= std::size_t(n);
    }
    return true;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string RenderCacheFolder() {
    // A relative XDG path is to be ignored, as the base directories say.
    std::string home = Environment("XDG_CACHE_HOME");
    if (home.empty() || home.front() != '/') {
        home = Environment("HOME");
        // With no home there is no folder: the empty string makes CacheWriter::Begin decline.
        if (home.empty()) return {};
        home += "/.cache";
    }
    return home + "/kelda";
}

void RemoveStaleCacheTemporaries(const std::string& folder) {
    // Age alone decides nothing; it spares a temporary so new that its writer may not hold the
    // lock yet.
    const std::time_t staleBefore = std::time(nullptr) - std::chrono::seconds(kStaleAfter).count();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string path = entry->path().string();
        if (entry->path().filename().string().find(kTemporaryMark) == std::string::npos) continue;
        // O_NONBLOCK keeps a pipe under such a name from stalling the open, and O_NOFOLLOW makes a
        // link fail it.
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened{};
        struct stat named{};
        // A lock we can take is one no writer holds: a writer that died
        // let go of it with its process. The same file is checked for
        // again, since the name might have gone to another one meanwhile.
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_mtime < staleBefore &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            unlink(path.c_str());
        // Also lets go of the lock, if it was taken.
        close(fd);
    }
}

std::string RenderCacheName(std::string_view key) {
    char name[40];
    // Two sums of the same key from different starting values, 16 hex digits each. With ".pcm" and
    // the ending zero that is 37 of the 40 characters.
    std::snprintf(name, sizeof name, "%016llx%016llx.pcm", static_cast<unsigned long long>(Fnv(key.data(), key.size())),
                  static_cast<unsigned long long>(Fnv(key.data(), key.size(), 0x9E3779B97F4A7C15ull)));
    return name;
}

CacheWriter::CacheWriter(int fd, std::string temp, std::string target, long long frames)
    : fd_(fd), temp_(std::move(temp)), target_(std::move(target)), frames_(frames) {
    // Room for one full block of two samples a frame; Add flushes at that size, so the buffer
    // doesn't grow past it.
    block_.reserve(std::size_t(kCacheBlockFrames) * 2);
}

std::unique_ptr<CacheWriter> CacheWriter::Begin(const std::string& folder, const std::string& name, int rate,
                                                long long frames) {
    if (folder.empty() || frames <= 0) return nullptr;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return nullptr;
    RemoveStaleCacheTemporaries(folder);
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 pick{std::random_device{}()};
    // The array's size counts its ending zero and the range includes its upper end, so the last
    // letter is at size minus 2.
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    // The temporary's name extends this one, so both lie in one folder and the rename in Finish
    // stays within a file system.
    const std::string target = folder + "/" + name;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = target + kTemporaryMark;
        for (int i = 0; i < 6; ++i) temp += kLetters[letter(pick)];
        // Nothing planted under the name (a link, a folder) is followed.
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // O_EXCL refuses a name already taken; another ending is tried.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return nullptr;
        // From here the writer owns the descriptor and the temporary, so returning early closes
        // the one and removes the other.
        std::unique_ptr<CacheWriter> writer(new CacheWriter(fd, temp, target, frames));
        // Held until the file is renamed or removed, so that no other copy's
        // clean-up takes it for a leftover (where there are no locks, none does).
        static_cast<void>(flock(fd, LOCK_EX | LOCK_NB));
        const auto header = Header(rate, frames);
        if (!WriteAll(fd, header.data(), header.size())) return nullptr;
        return writer;
    }
    return nullptr;
}

CacheWriter::~CacheWriter() {
    // Finish clears temp_ after its rename, so only an unfinished file is removed. That happens
    // before the close, while the lock is still held.
    if (!temp_.empty()) unlink(temp_.c_str());
    if (fd_ >= 0) close(fd_);
}

bool CacheWriter::FlushBlock() {
    const int frames = int(block_.size() / 2);
    const std::uint64_t sum = BlockSum(block_.data(), frames, blocks_++);
    // Samples first, then their checksum, the order NextBlock reads them in. Once failed_ is set
    // the tests stop short and nothing more is written.
    failed_ = failed_ || !WriteAll(fd_, block_.data(), block_.size() * 2) || !WriteAll(fd_, &sum, sizeof sum);
    block_.clear();
    return !failed_;
}

bool CacheWriter::Add(const std::int16_t* stereo, int frames) {
    // More frames than Begin was promised spoil the whole file, since its header already states
    // the count. failed_ stays set, so Finish refuses too.
    if (failed_ || added_ + frames > frames_) return failed_ = true, false;
    added_ += frames;
    for (int done = 0; done < frames;) {
        // With blocks of 100 frames and 30 waiting, adding 250 takes 70 and flushes, takes 100 and
        // flushes, and leaves 80 waiting.
        const int room = kCacheBlockFrames - int(block_.size() / 2);
        const int count = std::min(room, frames - done);
        block_.insert(block_.end(), stereo + std::ptrdiff_t(done) * 2, stereo + std::ptrdiff_t(done + count) * 2);
        done += count;
        if (int(block_.size() / 2) == kCacheBlockFrames && !FlushBlock()) return false;
    }
    return true;
}

bool CacheWriter::Finish() {
    if (failed_ || added_ != frames_) return false;
    // The last block may be short; this is the only place one is written.
    if (!block_.empty() && !FlushBlock()) return false;
    // Renamed before it is closed, so its lock covers it until it is in place.
    if (fsync(fd_) != 0 || rename(temp_.c_str(), target_.c_str()) != 0) return false;
    // The name is gone after the rename, so the destructor must not unlink it.
    temp_.clear();
    const bool closed = close(fd_) == 0;
    // Set whether or not the close went well, so the destructor doesn't close the number again.
    fd_ = -1;
    return closed;
}

std::unique_ptr<CacheReader> CacheReader::Open(const std::string& path, int rate, long long frames) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The reader owns the descriptor from here, so each refusal below closes it. The size is
    // compared first, which turns away a cut-off file before any of it is read.
    std::unique_ptr<CacheReader> reader(new CacheReader(fd, frames));
    struct stat info{};
    std::array<char, kHeaderBytes> header{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != FileBytes(frames) ||
        !ReadAll(fd, header.data(), header.size()) || header != Header(rate, frames))
        return nullptr;
    return reader;
}

CacheReader::~CacheReader() { close(fd_); }

std::optional<std::vector<std::int16_t>> CacheReader::NextBlock() {
    // Nothing seeks: the file position moves along with block_, so blocks come strictly in order.
    const long long first = block_ * kCacheBlockFrames;
    if (first >= frames_) return std::nullopt;
    // With blocks of 100, 250 frames come as 100, 100 and 50.
    const int frames = int(std::min<long long>(kCacheBlockFrames, frames_ - first));
    std::vector<std::int16_t> samples(std::size_t(frames) * 2);
    std::uint64_t sum = 0;
    if (!ReadAll(fd_, samples.data(), samples.size() * 2) || !ReadAll(fd_, &sum, sizeof sum) ||
        sum != BlockSum(samples.data(), frames, block_))
        return std::nullopt;
    // Only a block whose checksum matched moves this on. The file position has moved even when it
    // didn't, so a reader that failed can't pick up again. The end and a bad block both give
    // nothing; the caller tells them apart by the frames it has received.
    ++block_;
    return samples;
}

}  // namespace kelda::qt
