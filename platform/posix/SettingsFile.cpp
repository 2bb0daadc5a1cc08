// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kelda::posix {

namespace {

bool Refused(int error) { return error == ENOLCK || error == ENOTSUP || error == EOPNOTSUPP; }

// Tried at once, then every few milliseconds for as long as `wait`.
SettingsFile::Lock TakeLock(SystemCalls& calls, int fd, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (calls.Lock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (Refused(errno)) return SettingsFile::Lock::Refused;
        if (errno != EWOULDBLOCK && errno != EINTR) return SettingsFile::Lock::Busy;
        if (std::chrono::steady_clock::now() >= until) return SettingsFile::Lock::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return SettingsFile::Lock::Held;
}

// The kernel's lock belongs to an open file: a second one in this process
// would wait for the first. Settings files of one process share theirs.
struct HeldLock {
    int fd = -1;
    int users = 0;
};
std::map<std::string, HeldLock>& HeldLocks() {
    static std::map<std::string, HeldLock> held;
    return held;
}

// The folder, open and locked, or -1 with what stood in the way.
int LockFolder(SystemCalls& calls, const std::string& folder, std::chrono::milliseconds wait,
               SettingsFile::Lock& state) {
    HeldLock& held = HeldLocks()[folder];
    state = SettingsFile::Lock::Held;
    if (held.users == 0) {
        held.fd = calls.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        state = held.fd < 0 ? SettingsFile::Lock::Busy : TakeLock(calls, held.fd, wait);
        if (state != SettingsFile::Lock::Held) {
            if (held.fd >= 0) close(held.fd);
            held.fd = -1;
            return -1;
        }
    }
    ++held.users;
    return held.fd;
}

void UnlockFolder(const std::string& folder) {
    HeldLock& held = HeldLocks()[folder];
    if (--held.users == 0) {
        close(held.fd);  // and with it the lock
        held.fd = -1;
    }
}

bool WriteAll(SystemCalls& calls, int fd, const std::string& text) {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = calls.Write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> ReadAll(SystemCalls& calls, const std::string& path, std::size_t size) {
    int fd = calls.Open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    text.reserve(size);  // as it was a moment ago: one allocation, mostly
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return std::nullopt;  // part of a file is no file
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// The new file is made beside the old one, under a name nobody has used:
// O_EXCL with O_NOFOLLOW, so that nothing planted there (a link, a folder,
// root's file after a killed `sudo`) is followed or blocks the save.
constexpr std::string_view kTemporaryMark = ".new-";
constexpr std::size_t kTemporaryTail = 6;

int MakeTemporary(SystemCalls& calls, const std::string& target, std::string& temp, mode_t mode) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 pick{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + std::string(kTemporaryMark);
        for (std::size_t i = 0; i < kTemporaryTail; ++i) temp += kLetters[letter(pick)];
        int fd = calls.Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// What copies killed in the middle of a save left beside the file, and the
// one fixed name earlier versions used. Only the holder of the lock may
// call this: any other copy's temporary is then a dead one.
void RemoveStaleTemporaries(const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path file(target);
    const std::string name = file.filename().string();
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), failed)) {
        const std::string other = entry.path().filename().string();
        const bool old = other == name + ".new";
        const bool dead = other.size() == name.size() + kTemporaryMark.size() + kTemporaryTail &&
                          other.starts_with(name + std::string(kTemporaryMark));
        std::error_code ignored;
        if ((old || dead) && !fs::is_directory(entry.symlink_status(ignored))) fs::remove(entry.path(), ignored);
    }
}

}  // namespace

SettingsFile::SettingsFile(std::string path, SystemCalls& calls)
    : calls_(calls),
      path_(std::move(path)), folder_(std::filesystem::path(path_).parent_path().empty()
                                          ? std::filesystem::current_path().string()
                                          : std::filesystem::path(path_).parent_path().string()) {}

SettingsFile::~SettingsFile() { Commit(); }

void SettingsFile::Begin() {
    if (inBatch_) return;
    inBatch_ = true;
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    lock_ = LockFolder(calls_, folder_, lockWait_, lockState_);

    // Read afresh every time, under the lock: no stamp of the file's tells
    // for sure that it is unchanged (a freed inode number comes straight
    // back; some stores keep whole seconds), and it reads whole in
    // milliseconds. Only its parsing is kept while the text stays the same.
    struct stat st {};
    const bool there = calls_.Stat(path_, st) == 0 && S_ISREG(st.st_mode);
    auto text = there ? ReadAll(calls_, path_, static_cast<std::size_t>(st.st_size)) : std::string();
    unread_ = !text;
    if (!text) text.emplace();
    if (!stale_ && *text == text_) return;
    ini_ = IniText::Parse(*text);
    text_ = std::move(*text);
    stale_ = false;
}

bool SettingsFile::Writable() const {
    // Where the file system has no locks the save goes on without: the
    // replacement is whole all the same, and only two game overs in the
    // same moment can miss each other's entries.
    if (lockState_ == Lock::Busy || unread_ || calls_.Access(folder_, W_OK | X_OK) != 0) return false;
    struct stat st {};
    if (calls_.Stat(path_, st) != 0) return errno == ENOENT;
    // A read-only file stays as it is, and so does one this copy cannot
    // read: a rewrite would lose what it holds. Root passes every access
    // check, so a file nobody may write is read-only for root too.
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && calls_.Access(path_, R_OK | W_OK) == 0;
}

std::optional<std::string> SettingsFile::Read(const std::string& section, const std::string& key) {
    Begin();
    return ini_.Get(section, key);
}

bool SettingsFile::Write(const std::string& section, const std::string& key, const std::string& text) {
    Begin();
    if (!probed_) {
        writable_ = Writable();
        probed_ = true;
    }
    if (!writable_) return false;
    ini_.Set(section, key, text);
    if (std::find(changed_.begin(), changed_.end(), section) == changed_.end()) changed_.push_back(section);
    return true;
}

bool SettingsFile::Replace() {
    // A settings file that is a link to another is replaced where it
    // points, so the link stays.
    std::error_code noFile, noTarget;
    const std::string target = std::filesystem::is_symlink(std::filesystem::symlink_status(path_, noFile))
                                   ? std::filesystem::canonical(path_, noTarget).string()
                                   : path_;
    if (noTarget) return false;
    const std::filesystem::path targetFolder = std::filesystem::path(target).parent_path();
    if (lock_ >= 0) RemoveStaleTemporaries(target);
    struct stat old {};
    const bool hadFile = calls_.Stat(target, old) == 0;
    std::string temp;
    // Nobody else may read the new file before it has the old one's mode; a
    // first file gets what the umask leaves of 0666.
    int fd = MakeTemporary(calls_, target, temp, hadFile ? 0600 : 0666);
    if (fd < 0) return false;
    std::string text = ini_.Text();
    bool ok = (!hadFile || fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(calls_, fd, text) &&
              calls_.Fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && calls_.Rename(temp, target) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder the file lives in.
    int folder =
        calls_.Open(targetFolder.empty() ? "." : targetFolder.string(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        calls_.Fsync(folder);
        close(folder);
    }
    text_ = std::move(text);
    return true;
}

bool SettingsFile::Commit(std::vector<std::string>* lost) {
    if (!inBatch_) return true;
    bool ok = changed_.empty() || Replace();
    if (!ok) {
        // What stays in memory is not what the file holds: read it afresh.
        stale_ = true;
        if (lost) lost->insert(lost->end(), changed_.begin(), changed_.end());
    }
    changed_.clear();
    probed_ = writable_ = false;
    if (lock_ >= 0) UnlockFolder(folder_);
    lock_ = -1;
    inBatch_ = false;
    return ok;
}

}  // namespace kelda::posix
