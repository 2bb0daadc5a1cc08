// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The MIDI sequencer behind the media control layer: FluidSynth, driven by
// the program itself and fed into SDL_mixer's music hook, so its settings are
// ours. A piece up to kLongestRendered is played from what PieceRenderer
// made of it in the full voicing (from the cache file, after its first
// play); should that ever fall behind, the live synthesizer, in the cheaper
// voicing, fills in from the same place until it has caught up. Longer
// pieces play live, rendered on SDL's audio thread kAheadFrames ahead of
// the device.
// Devices are named by their file's path. A play with notify ends in exactly
// one notification: 1 when the sequence has played to its end (counted in
// output frames, posted from the audio thread), 2 when a later play with
// notify took its place, 4 when a close or another play stopped it first.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop/audio/PieceRenderer.h"
#include "platform/desktop/audio/SynthPreload.h"
#include "platform/services/MediaControl.h"

typedef struct _fluid_player_t fluid_player_t;

namespace kelda::qt {

class SdlAudioDevice;

class FluidSequencer : public Sequencer {
public:
    using Notify = std::function<void(std::uintptr_t wParam)>;
    // The music is rendered this many frames (372 ms) at a time and handed
    // out a buffer at a time: the synthesizer's work done in one longer run
    // costs less than in short runs between the device's wake-ups, as the
    // caches have lost its voices and samples by then; a run takes a few
    // milliseconds, well inside one buffer. A play or a stop drops what was
    // rendered ahead.
    static constexpr int kAheadFrames = 16384;
    // Longer pieces are not kept: their files would outgrow any use.
    static constexpr double kLongestRendered = 15 * 60;
    // A rendered piece goes on this long after its sequence, as its last
    // notes and the reverb die away.
    static constexpr double kTailSeconds = 4;

    // notify must be safe to call from any thread. The synthesizer comes
    // from `preload` when it has one at the device's rate, else it is loaded
    // on the first open.
    FluidSequencer(SdlAudioDevice& output, Notify notify, SynthPreload* preload = nullptr);
    ~FluidSequencer() override;
    FluidSequencer(const FluidSequencer&) = delete;
    FluidSequencer& operator=(const FluidSequencer&) = delete;

    bool FileExists(const std::string& device) override;
    long Open(const std::string& device) override;
    long Play(const std::string& device, bool notify) override;
    void Stop() override { Stop(MCI_NOTIFY_ABORTED); }
    void Close(const std::string& device) override;

private:
    struct Piece {
        std::string file;
        long long frames;  // length of the sequence in output frames
        std::string cacheName;  // empty for a piece played live
    };

    // The synthesizer with its sound font, had on the first open.
    bool StartSynth();
    void DropPreload();
    // SDL_mixer's music hook, on the audio thread.
    static void Render(void* self, std::uint8_t* stream, int bytes);
    void RenderFrames(std::int16_t* out, int frames);
    // Ends the playback now; a pending notification becomes `why` (2 or 4).
    void Stop(std::uintptr_t why);
    void DropPlayer();  // with lock_ held
    // The next kAheadFrames of music into ahead_, with lock_ held.
    void RenderAhead();
    void DropAhead();  // with lock_ held
    // A play from its rendering, with lock_ held: stereo into ahead_.
    void RenderPlayed(int frames);
    void Emit(std::int16_t* out, int done, int count);
    std::shared_ptr<RenderedPlay> NewRenderedPlay(const Piece& piece);
    void CancelPrimed();

    SdlAudioDevice& output_;
    Notify notify_;
    SynthPreload* preload_;  // until the first open takes what it loaded
    std::map<std::string, Piece> open_;
    int frequency_ = 0;
    int channels_ = 2;

    // What the audio thread renders from; lock_ guards it against the calls here.
    std::mutex lock_;
    bool synthTried_ = false;
    LoadedSynth loaded_;
    fluid_player_t* player_ = nullptr;
    bool hooked_ = false;
    std::unique_ptr<PieceRenderer> renderer_;
    // The next play's rendering, begun ahead so that it starts rendered.
    std::shared_ptr<RenderedPlay> primed_;
    std::string primedDevice_;
    std::shared_ptr<RenderedPlay> played_;  // under lock_
    bool filling_ = false;                  // under lock_: the live synthesizer fills in

    // notifyPending_ is set while a play with notify waits for its end;
    // whoever clears it first (the end on the audio thread, or Stop here)
    // posts the one notification of that play.
    std::atomic<bool> notifyPending_{false};
    std::vector<std::int16_t> ahead_;  // under lock_: stereo frames
    int aheadNext_ = 0;                // under lock_: the next frame to hand out
    int aheadEnd_ = 0;                 // under lock_
    long long framesPlayed_ = 0;  // under lock_
    long long endFrame_ = 0;      // under lock_
};

}  // namespace kelda::qt
