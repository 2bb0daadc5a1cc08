// Placeholder until the sound layer lands: silent, every command fails.
#include "platform/qt/QtSound.h"

#include <QFileInfo>

#include "platform/qt/NativePath.h"

namespace kelda::qt {

QtSound::QtSound(Notify postNotify) : postNotify_(std::move(postNotify)) {}
QtSound::~QtSound() = default;

void QtSound::PlayWave(const std::string&) {}

long QtSound::SendCommand(const std::string&, bool) { return 263; }  // device not open

int QtSound::ShortPath(const std::string& longPath, std::string& buffer, int bufferSize) {
    buffer.clear();
    if (!QFileInfo::exists(NativePath(longPath))) return 0;
    int needed = static_cast<int>(longPath.size());
    if (needed + 1 > bufferSize) return needed + 1;
    buffer = longPath;
    return needed;
}

}  // namespace kelda::qt
