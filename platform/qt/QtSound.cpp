/*
 * Carries the game's sound calls to the audio device, the cue player and the sequencer. Music
 * commands are parsed first, then routed by verb, and the result codes go back to the caller.
 */
#include "platform/qt/QtSound.h"

#include <QFileInfo>

#include "platform/ShortPath.h"
#include "platform/qt/MciCommand.h"
#include "platform/qt/NativePath.h"
#include "platform/qt/SdlAudioDevice.h"
#include "platform/qt/SdlCuePlayer.h"
#include "platform/qt/SdlSequencer.h"

namespace kelda::qt {

QtSound::QtSound(Notify postNotify)
    : postNotify_(std::move(postNotify)),
      device_(std::make_unique<SdlAudioDevice>()),
      cues_(std::make_unique<SdlCuePlayer>()),
      sequencer_(std::make_unique<SdlSequencer>(postNotify_)) {}

QtSound::~QtSound() = default;

bool QtSound::DeviceReady() { return device_->Ready(); }

void QtSound::PlayWave(const std::string& gamePath) {
    if (device_->Ready()) cues_->Play(NativePath(gamePath));
}

long QtSound::SendCommand(const std::string& command, bool withCallback) {
    std::optional<MciCommand> parsed = ParseMciCommand(command);
    if (!parsed) return MCIERR_UNRECOGNIZED_COMMAND;
    switch (parsed->verb) {
        case MciCommand::Verb::Open: {
            QString file = NativePath(parsed->device);
            // The file is checked before the device, so a missing file gives error 275 even where
            // no audio could be opened.
            if (parsed->device.empty() || !QFileInfo(file).isFile()) return MCIERR_FILE_NOT_FOUND;
            if (!device_->Ready()) return MCIERR_HARDWARE;
            // The sequencer gets the name as parsed beside the converted path; Play and Close pass
            // that same unconverted name.
            return sequencer_->Open(parsed->device, file);
        }
        case MciCommand::Verb::Play:
            // Without a callback window there is no one to notify.
            return sequencer_->Play(parsed->device, parsed->notify && withCallback);
        case MciCommand::Verb::Close:
            return sequencer_->Close(parsed->device);
    }
    return MCIERR_UNRECOGNIZED_COMMAND;
}

void QtSound::SetMuted(bool muted) { device_->SetMuted(muted); }

bool QtSound::Muted() const { return device_->Muted(); }

int QtSound::ShortPath(const std::string& longPath, std::string& buffer, int bufferSize) {
    // An empty path counts as not existing. Only this check uses the converted path; CopyShortPath
    // gets the original.
    bool exists = !longPath.empty() && QFileInfo::exists(NativePath(longPath));
    return CopyShortPath(longPath, exists, buffer, bufferSize);
}

}  // namespace kelda::qt
