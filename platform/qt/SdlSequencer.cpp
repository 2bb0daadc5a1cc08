#include "platform/qt/SdlSequencer.h"

#include <SDL_mixer.h>

#include <QFile>

#include "platform/Platform.h"
#include "platform/qt/MciCommand.h"

namespace kelda::qt {

namespace {
// The hook has no argument: it finds the sequencer that installed it here.
std::atomic<SdlSequencer*> g_sequencer{nullptr};
}  // namespace

SdlSequencer::SdlSequencer(Notify notify) : notify_(std::move(notify)) {}

SdlSequencer::~SdlSequencer() {
    if (hooked_) {
        // Takes the audio lock: once it returns, the hook no longer runs.
        Mix_HookMusicFinished(nullptr);
        g_sequencer = nullptr;
    }
    if (!playing_.empty()) Mix_HaltMusic();
    for (auto& [device, music] : open_) Mix_FreeMusic(music);
}

void SdlSequencer::MusicFinished() {
    // Only the flag and the callback here: no SDL_mixer calls on this thread.
    SdlSequencer* self = g_sequencer.load();
    if (self && self->notifyPending_.exchange(false)) self->notify_(MCI_NOTIFY_SUCCESSFUL);
}

long SdlSequencer::Open(const std::string& device, const QString& file) {
    if (open_.count(device)) return MCIERR_DEVICE_OPEN;
    SDL_RWops* source = SDL_RWFromFile(QFile::encodeName(file).constData(), "rb");
    if (!source) return MCIERR_FILE_NOT_FOUND;
    Mix_Music* music = Mix_LoadMUSType_RW(source, MUS_MID, 1);
    if (!music) return MCIERR_INVALID_FILE;
    if (!hooked_) {
        g_sequencer = this;
        Mix_HookMusicFinished(&SdlSequencer::MusicFinished);
        hooked_ = true;
    }
    open_[device] = music;
    return 0;
}

void SdlSequencer::Stop(std::uintptr_t why) {
    bool pending = notifyPending_.exchange(false);
    // Mix_HaltMusic runs the hook too; with the flag cleared it posts nothing.
    Mix_HaltMusic();
    if (pending) notify_(why);
}

long SdlSequencer::Play(const std::string& device, bool notify) {
    auto it = open_.find(device);
    if (it == open_.end()) return MCIERR_INVALID_DEVICE_NAME;
    Stop(notify ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
    // Armed before the start, so that even a piece shorter than one mixer
    // buffer reports its end.
    notifyPending_ = notify;
    playing_ = device;
    if (Mix_PlayMusic(it->second, 0) != 0) {
        notifyPending_ = false;
        playing_.clear();
        return MCIERR_INVALID_FILE;
    }
    return 0;
}

long SdlSequencer::Close(const std::string& device) {
    auto it = open_.find(device);
    if (it == open_.end()) return MCIERR_INVALID_DEVICE_NAME;
    if (playing_ == device) {
        Stop(MCI_NOTIFY_ABORTED);
        playing_.clear();
    }
    Mix_FreeMusic(it->second);
    open_.erase(it);
    return 0;
}

}  // namespace kelda::qt
