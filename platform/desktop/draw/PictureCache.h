// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures decoded once: a file loaded again is served from memory unless it
// changed on disk (its time or its size) since it was decoded.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

namespace kelda::qt {

class PictureCache {
public:
    // The picture in `file`; a null picture and the reason in `error` when it
    // cannot be read (nothing is kept then, so it is tried again next time).
    QImage Load(const QString& file, QString& error);

private:
    struct Entry {
        QDateTime modified;
        qint64 size = 0;
        QImage picture;
    };
    QHash<QString, Entry> entries_;
};

}  // namespace kelda::qt
