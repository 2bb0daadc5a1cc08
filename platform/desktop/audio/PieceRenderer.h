// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The music made ahead of play, on a thread of its own at low priority: each
// play of a piece is streamed from the piece's cache file, or rendered once
// in the full voicing and kept there for the next play and the next run.
// Only a ring's worth (about 1.5 s) is held in memory; the rest waits in the
// file or in the synthesizer. Plays are served one after the other.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/logic/FrameRing.h"
#include "platform/desktop/logic/RenderCache.h"

typedef struct _fluid_hashtable_t fluid_settings_t;

namespace kelda::qt {

// One play of a piece being made, from its first frame on.
struct RenderedPlay {
    static constexpr int kRingFrames = 4 * kCacheBlockFrames;
    RenderedPlay(std::string midiFile, long long frameCount, std::string cacheName)
        : midi(std::move(midiFile)), frames(frameCount), name(std::move(cacheName)) {}
    const std::string midi;
    const long long frames;  // the sequence and the sound dying away after it
    const std::string name;  // of its cache file
    FrameRing ring{kRingFrames};
    std::atomic<bool> cancelled{false};
};

class PieceRenderer {
public:
    // The settings are made here, on the thread that opened the device.
    PieceRenderer(int sampleRate, std::vector<std::string> fonts);
    ~PieceRenderer();
    PieceRenderer(const PieceRenderer&) = delete;
    PieceRenderer& operator=(const PieceRenderer&) = delete;

    // The cache file's name for a piece: its bytes, the fonts' paths, sizes
    // and times, the synthesizer's version, the rate and the voicing.
    std::string CacheName(const std::string& midi, long long frames) const;
    // The first block from the cache file, on the calling thread, before
    // the play is queued: a piece kept from before starts from its rendering.
    void Prefill(RenderedPlay& play) const;
    // Made after the plays queued before it.
    void Queue(std::shared_ptr<RenderedPlay> play);
    // No more of it is made; a play waiting in the queue is skipped.
    void Cancel(RenderedPlay& play);

private:
    void Run();
    void Make(RenderedPlay& play);
    // The whole play from its cache file; false when it is not there whole.
    bool Stream(RenderedPlay& play, const std::string& folder);
    // Rendered afresh: kept in the cache file as well (false when it
    // cannot be), or into the ring alone.
    bool Render(RenderedPlay& play, const std::string& folder, bool keep);
    // Into the ring from `from` on, waiting for room or taking what fits;
    // false once cancelled.
    bool Push(RenderedPlay& play, const std::int16_t* stereo, int frames, long long from, bool wait);

    const int rate_;
    const std::vector<std::string> fonts_;
    fluid_settings_t* settings_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<RenderedPlay>> queue_;  // under lock_
    bool quit_ = false;                                // under lock_
    std::thread thread_;
};

}  // namespace kelda::qt
