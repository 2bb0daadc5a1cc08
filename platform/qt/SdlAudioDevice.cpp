#include "platform/qt/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>
#include <QStandardPaths>
#include <cstring>

namespace kelda::qt {

namespace {

// SDL_mixer's device and its music hook are process-wide: one holder at a time.
const SdlAudioDevice* g_holder = nullptr;

// The General MIDI sound font of Debian's timgm6mb-soundfont, unless the user
// names sound fonts through SDL_SOUNDFONTS, which SDL_mixer reads itself.
void ChooseSoundFont() {
    if (!qEnvironmentVariableIsEmpty("SDL_SOUNDFONTS")) return;
    for (const char* name : {"sounds/sf2/TimGM6mb.sf2", "sounds/sf2/default-GM.sf2"}) {
        QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(name));
        if (!found.isEmpty()) {
            Mix_SetSoundFonts(QFile::encodeName(found).constData());
            return;
        }
    }
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    if (state_ != State::Open) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_holder = nullptr;
}

bool SdlAudioDevice::Ready() {
    if (state_ == State::Untried) state_ = Open() ? State::Open : State::Failed;
    return state_ == State::Open;
}

bool SdlAudioDevice::Open() {
    if (g_holder) return false;
    // SDL's audio brings up its event queue, which would take over SIGINT and
    // SIGTERM; nobody reads that queue, so the program would no longer end on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    ChooseSoundFont();
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);  // one cue at a time: a new cue cuts the last
    // The synthesizer plays the music near full scale; at half volume it stays
    // behind the cues and leaves them room before the mix clips.
    Mix_VolumeMusic(MIX_MAX_VOLUME / 2);
    // An effect on the finished mix, before the post-mix hook: whatever plays,
    // muting silences what leaves the mixer, and the music's clock in the hook
    // still counts the frames.
    Mix_RegisterEffect(MIX_CHANNEL_POST, &SdlAudioDevice::Silence, nullptr, this);
    g_holder = this;
    return true;
}

void SdlAudioDevice::Silence(int, void* stream, int bytes, void* self) {
    if (static_cast<SdlAudioDevice*>(self)->muted_) std::memset(stream, 0, bytes);
}

}  // namespace kelda::qt
