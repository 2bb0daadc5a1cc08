// The MIDI sequencer of the media control layer, on SDL_mixer's music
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

#include <QString>

struct _Mix_Music;

namespace kelda::qt {

class SdlSequencer {
public:
    using Notify = std::function<void(std::uintptr_t wParam)>;
    // notify must be safe to call from any thread.
    explicit SdlSequencer(Notify notify);
    ~SdlSequencer();
    SdlSequencer(const SdlSequencer&) = delete;
    SdlSequencer& operator=(const SdlSequencer&) = delete;

    // Each returns 0 or an error number. Open needs the audio device open.
    long Open(const std::string& device, const QString& file);
    long Play(const std::string& device, bool notify);
    long Close(const std::string& device);

private:
    static void MusicFinished();  // SDL_mixer's hook, on the audio thread
    // Ends the playback now in the mixer; a pending notification becomes
    // `why` (2 or 4) instead of the end's 1.
    void Stop(std::uintptr_t why);

    Notify notify_;
    std::map<std::string, _Mix_Music*> open_;
    std::string playing_;  // the device whose piece was started last
    // Set while a play with notify waits for its end; whoever clears it
    // first (the end on the audio thread, or Stop here) posts the one
    // notification of that play.
    std::atomic<bool> notifyPending_{false};
    bool hooked_ = false;
};

}  // namespace kelda::qt
