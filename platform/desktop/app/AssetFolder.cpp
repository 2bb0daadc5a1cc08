// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/AssetFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelda::qt {

// Builds an ordered list of folders without duplicates and picks the first one that holds
// KELDA.gif, or the last one when none does. Both steps start from the program's folder, which the
// two overloads without arguments take from QCoreApplication, so those need the application object
// to exist first.
QString WithoutTrailingSeparator(const QString& folder) {
    QString clean = QDir::cleanPath(folder);
    return clean == QLatin1String("/") ? QString() : clean;
}

QStringList AssetFolderCandidates(const QString& programFolder) {
    QStringList folders{programFolder};
    for (const char* fromProgram : {KELDA_DATA_DIR_FROM_PROGRAM, "../share/kelda", "../share/games/kelda"})
        folders << programFolder + QLatin1Char('/') + QLatin1String(fromProgram);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/kelda") << data + QStringLiteral("/games/kelda");
    folders << QStringLiteral(KELDA_INSTALLED_DATA_DIR);

    QStringList clean;
    for (const QString& folder : folders) {
        // Cleaning before comparing lets two spellings of one folder match:
        // /usr/bin/../share/kelda becomes /usr/share/kelda. The first occurrence keeps its place
        // in the search order.
        QString path = QDir::cleanPath(folder);
        if (!clean.contains(path)) clean << path;
    }
    return clean;
}

QString FindAssetFolder(const QString& programFolder) {
    const QStringList candidates = AssetFolderCandidates(programFolder);
    for (const QString& folder : candidates)
        if (QFileInfo::exists(folder + QStringLiteral("/KELDA.gif"))) return WithoutTrailingSeparator(folder);
    // last() always has an element, as the list holds at least the program's own folder.
    return WithoutTrailingSeparator(candidates.last());
}

QStringList AssetFolderCandidates() { return AssetFolderCandidates(QCoreApplication::applicationDirPath()); }

QString DefaultAssetFolder() { return FindAssetFolder(QCoreApplication::applicationDirPath()); }

}  // namespace kelda::qt
