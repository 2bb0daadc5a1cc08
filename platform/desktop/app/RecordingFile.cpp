// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/app/RecordingFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/scripted/ScenarioReader.h"

namespace kelda::qt {

// Reads a recording into memory within size bounds, and puts a file under an output stream. Text
// written to the stream gathers in pending_ and reaches the file when sync runs, on a flush or in
// the destructor. Open comes first and compares files by device and inode, so that the kept file
// is not emptied under another name. Once error_ is set, new text is dropped and sync returns -1.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code error;
    auto full = [&](const std::string& p) { return std::filesystem::weakly_canonical(p, error).lexically_normal(); };
    return full(a) == full(b);
}

bool ReadRecordingFile(const std::string& path, std::string& text, int& error) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return false;
    }
    error = 0;  // a folder opens, and its first read fails with EISDIR
    std::size_t lineSoFar = 0;  // the length of the last line read, so far
    char chunk[65536];
    while (error == 0 && lineSoFar <= kLongestScenarioLine) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        // Tested before the append, so text never grows past the limit; a recording of exactly
        // that size still passes.
        if (text.size() + static_cast<std::size_t>(n) > kLongestRecording) {
            error = EFBIG;
            break;
        }
        text.append(chunk, static_cast<std::size_t>(n));
        const void* feed = nullptr;
        // Searches backwards for the last line feed. For the 6 bytes "ab\ncde" feed points at 'c'
        // and lineSoFar becomes 3; a next chunk of 4 bytes without a feed makes it 7.
        for (std::size_t at = static_cast<std::size_t>(n); at > 0 && !feed; --at)
            if (chunk[at - 1] == '\n') feed = chunk + at;
        lineSoFar = feed ? static_cast<std::size_t>(chunk + n - static_cast<const char*>(feed))
                         : lineSoFar + static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (error != 0) text.clear();
    return error == 0;
}

RecordingFile::~RecordingFile() {
    sync();
    if (fd_ >= 0) ::close(fd_);
}

RecordingFile::Opened RecordingFile::Open(const std::string& path, const std::string& keep) {
    if (SameFile(path, keep)) return Opened::KeptFile;
    // Not emptied on opening: only once it is known not to be the kept file
    // under another name (a link made since the check above).
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
        error_ = errno;
        return Opened::Failed;
    }
    struct stat opened {}, kept {};
    bool regular = ::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode);
    if (::stat(keep.c_str(), &kept) == 0 && opened.st_dev == kept.st_dev && opened.st_ino == kept.st_ino) {
        ::close(fd_);
        fd_ = -1;
        return Opened::KeptFile;
    }
    // A device (/dev/full, /dev/null) cannot be emptied, nor need it be.
    if (regular && ::ftruncate(fd_, 0) != 0) {
        error_ = errno;
        ::close(fd_);
        fd_ = -1;
        return Opened::Failed;
    }
    return Opened::Yes;
}

RecordingFile::int_type RecordingFile::overflow(int_type c) {
    // An eof argument carries no character to store, and the answer must differ from eof, which
    // would mean failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (error_ == 0) pending_ += traits_type::to_char_type(c);
    return c;
}

std::streamsize RecordingFile::xsputn(const char* text, std::streamsize count) {
    // The full count is returned even when the text is dropped, so a failure shows in sync and
    // Error(), not here.
    if (error_ == 0) pending_.append(text, static_cast<std::size_t>(count));
    return count;
}

int RecordingFile::sync() {
    if (fd_ < 0 || error_ != 0) return error_ == 0 ? 0 : -1;
    std::size_t done = 0;
    while (done < pending_.size()) {
        ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so ENOSPC stands for it and error_ is sure to be
            // nonzero.
            error_ = n < 0 ? errno : ENOSPC;
            pending_.clear();
            return -1;
        }
        // A write may take only part: with 10 bytes pending and 4 taken, the next round offers 6
        // from offset 4.
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
    return 0;
}

}  // namespace kelda::qt
