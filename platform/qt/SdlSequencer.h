// The MIDI sequencer behind the media control layer, on SDL_mixer's music
// stream. Devices are named by their file's path. A play with notify ends in
// exactly one notification: 1 when the piece played to its end (posted from
// SDL's audio thread), 2 when a later play with notify took its place, 4 when
// a close or another play stopped it first.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/windows/MediaControl.h"

struct _Mix_Music;

namespace kelda::qt {

class SdlAudioDevice;

class SdlSequencer : public Sequencer {
public:
    using Notify = std::function<void(std::uintptr_t wParam)>;
    // notify must be safe to call from any thread.
    SdlSequencer(SdlAudioDevice& output, Notify notify);
    ~SdlSequencer() override;
    SdlSequencer(const SdlSequencer&) = delete;
    SdlSequencer& operator=(const SdlSequencer&) = delete;

    bool FileExists(const std::string& device) override;
    long Open(const std::string& device) override;
    long Play(const std::string& device, bool notify) override;
    void Stop() override { Stop(MCI_NOTIFY_ABORTED); }
    void Close(const std::string& device) override;

private:
    struct Piece {
        _Mix_Music* music;
        long long frames;  // length of the sequence in output frames
    };

    // On SDL's audio thread: after each mixed buffer, and when the synthesizer
    // has fallen silent after the sequence (or was halted).
    static void Mixed(void* self, std::uint8_t* stream, int bytes);
    static void MusicFinished();
    void Ended();
    // Ends the playback now in the mixer; a pending notification becomes
    // `why` (2 or 4) instead of the end's 1.
    void Stop(std::uintptr_t why);
    void Attach();

    SdlAudioDevice& output_;
    Notify notify_;
    std::map<std::string, Piece> open_;
    bool attached_ = false;
    int frequency_ = 0;
    int bytesPerFrame_ = 4;

    // Shared with the audio thread. notifyPending_ is set while a play with
    // notify waits for its end; whoever clears it first (the end on the audio
    // thread, or Stop here) posts the one notification of that play.
    std::atomic<bool> notifyPending_{false};
    std::atomic<long long> framesPlayed_{0};
    std::atomic<long long> endFrame_{0};
};

}  // namespace kelda::qt
