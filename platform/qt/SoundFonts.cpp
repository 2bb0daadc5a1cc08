// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/SoundFonts.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace kelda::qt {

// Turns the environment's list, or failing that a search of the data directories, into file names;
// a non-empty variable rules out the search even if its fonts don't exist.
std::vector<std::string> SoundFontFiles() {
    QStringList found;
    QString named = qEnvironmentVariable("SDL_SOUNDFONTS");
    if (!named.isEmpty()) {
        // "a.sf2:;b.sf2" gives two names; ":" alone gives none.
        found = named.split(QRegularExpression(QStringLiteral("[:;]")), Qt::SkipEmptyParts);
    } else {
        // Order is preference: the first one found is the only one returned.
        for (const char* name : {"sounds/sf2/TimGM6mb.sf2", "sounds/sf2/default-GM.sf2"}) {
            QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromLatin1(name));
            if (!path.isEmpty()) {
                found = {path};
                break;
            }
        }
    }
    std::vector<std::string> files;
    for (const QString& font : found) files.push_back(QFile::encodeName(font).toStdString());
    return files;
}

}  // namespace kelda::qt
