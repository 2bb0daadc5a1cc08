/*
 * Loads each cue file once and plays it on a single mixer channel.
 */
#include "platform/qt/SdlCuePlayer.h"

#include <SDL_mixer.h>

#include <QFile>

namespace kelda::qt {

namespace {
constexpr int kCueChannel = 0;
}

SdlCuePlayer::~SdlCuePlayer() {
    for (Mix_Chunk* chunk : std::as_const(chunks_)) Mix_FreeChunk(chunk);
}

void SdlCuePlayer::Play(const QString& file) {
    Mix_Chunk* chunk = chunks_.value(file);
    if (!chunk) {
        chunk = Mix_LoadWAV(QFile::encodeName(file).constData());
        // A failed load is not stored, so the next Play tries the file again.
        if (!chunk) return;
        chunks_.insert(file, chunk);
    }
    Mix_PlayChannel(kCueChannel, chunk, 0);
}

}  // namespace kelda::qt
