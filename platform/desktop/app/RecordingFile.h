// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording's file: read whole to play it, with bounds; and the file a
// game is recorded into, as a stream buffer that writes each
// flushed line at once and keeps the reason of the first write that failed
// (a full disk, /dev/full). From then on it writes nothing more, so the
// recording ends where it broke off and reads as cut off, never as a
// shorter game.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <sys/types.h>

namespace kelda::qt {

class RecordingFile : public std::streambuf {
public:
    RecordingFile() = default;
    ~RecordingFile() override;
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    enum class Opened { Yes, KeptFile, Failed };
    // Creates the file, or empties it; Failed with the reason in Error().
    // `keep` is a file that must not be emptied (the game's own settings):
    // KeptFile, and nothing changed, when `path` names it.
    Opened Open(const std::string& path, const std::string& keep);
    bool IsOpen() const { return fd_ >= 0; }
    // The errno of the open or write that failed; 0 while all went well.
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::string pending_;
    int fd_ = -1;
    int error_ = 0;
};

// Reads a recording whole, to play it; false with the errno in `error` when
// it cannot be read (EISDIR for a folder, EFBIG past kLongestRecording).
// Reading stops early inside a line longer than a scenario line may be,
// which the reader then refuses: an endless file without line feeds
// (/dev/zero) costs one such line.
bool ReadRecordingFile(const std::string& path, std::string& text, int& error);
inline constexpr std::size_t kLongestRecording = std::size_t{512} << 20;  // some 60 hours of play

// Whether two paths name one file: the same file once both exist (links
// included), else the same absolute path.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace kelda::qt
