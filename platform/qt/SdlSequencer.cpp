#include "platform/qt/SdlSequencer.h"

#include <SDL_mixer.h>

#include <QFile>
#include <QFileInfo>

#include "platform/Platform.h"
#include "platform/qt/MidiLength.h"
#include "platform/qt/NativePath.h"
#include "platform/qt/SdlAudioDevice.h"

namespace kelda::qt {

namespace {
// The finished hook has no argument: it finds the sequencer here.
std::atomic<SdlSequencer*> g_sequencer{nullptr};
}  // namespace

SdlSequencer::SdlSequencer(SdlAudioDevice& output, Notify notify)
    : output_(output), notify_(std::move(notify)) {}

SdlSequencer::~SdlSequencer() {
    if (attached_) {
        // Both take the audio lock: once they return, no callback runs.
        Mix_HookMusicFinished(nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        g_sequencer = nullptr;
    }
    for (auto& [device, piece] : open_) Mix_FreeMusic(piece.music);
}

// Only atomics and the notify callback on the audio thread: no SDL_mixer calls.
void SdlSequencer::Mixed(void* self, std::uint8_t*, int bytes) {
    auto* s = static_cast<SdlSequencer*>(self);
    long long played = s->framesPlayed_.fetch_add(bytes / s->bytesPerFrame_) + bytes / s->bytesPerFrame_;
    if (played >= s->endFrame_.load()) s->Ended();
}

void SdlSequencer::MusicFinished() {
    if (SdlSequencer* s = g_sequencer.load()) s->Ended();
}

void SdlSequencer::Ended() {
    if (notifyPending_.exchange(false)) notify_(MCI_NOTIFY_SUCCESSFUL);
}

void SdlSequencer::Attach() {
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    bytesPerFrame_ = std::max(1, SDL_AUDIO_BITSIZE(format) / 8 * channels);
    g_sequencer = this;
    Mix_HookMusicFinished(&SdlSequencer::MusicFinished);
    Mix_SetPostMix(&SdlSequencer::Mixed, this);
    attached_ = true;
}

bool SdlSequencer::FileExists(const std::string& device) { return QFileInfo(NativePath(device)).isFile(); }

long SdlSequencer::Open(const std::string& device) {
    if (!output_.Ready()) return MCIERR_HARDWARE;
    QString file = NativePath(device);
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) return MCIERR_FILE_NOT_FOUND;
    QByteArray bytes = source.readAll();
    std::optional<double> seconds = MidiLengthSeconds(std::string_view(bytes.constData(), bytes.size()));
    if (!seconds) return MCIERR_INVALID_FILE;
    if (!attached_) Attach();
    Mix_Music* music = Mix_LoadMUSType_RW(SDL_RWFromFile(QFile::encodeName(file).constData(), "rb"), MUS_MID, 1);
    if (!music) return MCIERR_INVALID_FILE;
    open_[device] = Piece{music, static_cast<long long>(*seconds * frequency_)};
    return 0;
}

void SdlSequencer::Stop(std::uintptr_t why) {
    bool pending = notifyPending_.exchange(false);
    // Mix_HaltMusic runs the finished hook too; with the flag cleared it posts nothing.
    Mix_HaltMusic();
    if (pending) notify_(why);
}

long SdlSequencer::Play(const std::string& device, bool notify) {
    auto it = open_.find(device);
    if (it == open_.end()) return MCIERR_INVALID_DEVICE_NAME;  // the layer opens it first
    Stop(notify ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
    // The clock is set before the flag, and both before the start, so that
    // the end of even a very short piece is seen, and no earlier than due.
    endFrame_ = it->second.frames;
    framesPlayed_ = 0;
    notifyPending_ = notify;
    if (Mix_PlayMusic(it->second.music, 0) != 0) {
        notifyPending_ = false;
        return MCIERR_INVALID_FILE;
    }
    return 0;
}

// The layer stops the piece first when it is the one playing.
void SdlSequencer::Close(const std::string& device) {
    auto it = open_.find(device);
    if (it == open_.end()) return;
    Mix_FreeMusic(it->second.music);
    open_.erase(it);
}

}  // namespace kelda::qt
