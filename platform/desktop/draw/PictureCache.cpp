// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/draw/PictureCache.h"

#include <QFileInfo>
#include <QImageReader>

namespace kelda::qt {

QImage PictureCache::Load(const QString& file, QString& error) {
    QFileInfo info(file);
    // Taken before decoding: a file rewritten meanwhile is kept under its old time and size, so
    // the next call decodes it again.
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    auto found = entries_.constFind(file);
    // A missing file has no time and size 0, which must not count as a match.
    if (found != entries_.constEnd() && info.exists() && found->modified == modified && found->size == size)
        return found->picture;

    QImageReader reader(file);
    QImage picture = reader.read();
    if (picture.isNull()) {
        error = reader.errorString();
        // Otherwise the picture decoded earlier would stay in memory.
        entries_.remove(file);
        return picture;
    }
    entries_.insert(file, Entry{modified, size, picture});
    return picture;
}

}  // namespace kelda::qt
