// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rendered music kept between runs: raw 16-bit stereo frames in blocks,
// each block followed by its checksum, behind a header that names the rate
// and the length. A file that is short, long, damaged or made for another
// rate or length is refused block by block, never played.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelda::qt {

inline constexpr int kCacheBlockFrames = 16384;

// $XDG_CACHE_HOME/kelda, or ~/.cache/kelda; empty when neither can be named.
std::string RenderCacheFolder();
// Removes the temporaries in `folder` that writers killed midway left
// behind; never one a writer in any running copy still has open. Each new
// writer does this first.
void RemoveStaleCacheTemporaries(const std::string& folder);
// A file name that changes with every byte of `key`.
std::string RenderCacheName(std::string_view key);

class CacheWriter {
public:
    // A new file under a fresh temporary name in `folder` (made if need be),
    // or nothing when it cannot be written.
    static std::unique_ptr<CacheWriter> Begin(const std::string& folder, const std::string& name, int rate,
                                              long long frames);
    ~CacheWriter();  // a file not finished is removed
    CacheWriter(const CacheWriter&) = delete;
    CacheWriter& operator=(const CacheWriter&) = delete;

    // The next frames, stereo; false once anything failed.
    bool Add(const std::int16_t* stereo, int frames);
    // Written out, synced and renamed into place, once all frames are in.
    bool Finish();

private:
    CacheWriter(int fd, std::string temp, std::string target, long long frames);
    bool FlushBlock();

    int fd_;
    std::string temp_;
    std::string target_;
    long long frames_;
    long long added_ = 0;
    long long blocks_ = 0;
    bool failed_ = false;
    std::vector<std::int16_t> block_;
};

class CacheReader {
public:
    // The file, when its header and size are those of `frames` at `rate`.
    static std::unique_ptr<CacheReader> Open(const std::string& path, int rate, long long frames);
    ~CacheReader();
    CacheReader(const CacheReader&) = delete;
    CacheReader& operator=(const CacheReader&) = delete;

    // The next block's frames (the last may be short), or nothing when it
    // is damaged or cannot be read.
    std::optional<std::vector<std::int16_t>> NextBlock();

private:
    CacheReader(int fd, long long frames) : fd_(fd), frames_(frames) {}
    int fd_;
    long long frames_;
    long long block_ = 0;
};

}  // namespace kelda::qt
