// Wave cues and the media control layer for the music, on SDL2_mixer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kelda::qt {

class QtSound {
public:
    // postNotify is called (from any thread) when a "notify" play stops; it
    // must hand the wParam to the user-interface thread.
    using Notify = std::function<void(std::uintptr_t wParam)>;
    explicit QtSound(Notify postNotify);
    ~QtSound();
    QtSound(const QtSound&) = delete;
    QtSound& operator=(const QtSound&) = delete;

    void PlayWave(const std::string& gamePath);  // sndPlaySoundA with SND_ASYNC
    long SendCommand(const std::string& command, bool withCallback);  // mciSendStringA
    int ShortPath(const std::string& longPath, std::string& buffer, int bufferSize);

private:
    Notify postNotify_;
};

}  // namespace kelda::qt
