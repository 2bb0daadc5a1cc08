#include "platform/qt/AssetFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelda::qt {

// Decides which folder the game's files are read from. AssetFolderCandidates lists the folders in
// order of preference, FindAssetFolder takes the first that holds KELDA.gif, and the versions
// without a parameter start from the running program's folder. Here cleanPath leaves a trailing
// slash only on the root, hence the one special case.
QString WithoutTrailingSeparator(const QString& folder) {
    QString clean = QDir::cleanPath(folder);
    return clean == QLatin1String("/") ? QString() : clean;
}

QStringList AssetFolderCandidates() {
    QString beside = QCoreApplication::applicationDirPath();
    // Beside the program (a build or an unpacked folder); then an installed
    // tree that was moved, or installed under another prefix than it was
    // built for: bin/kelda beside share/kelda; then the installed folder.
    return {WithoutTrailingSeparator(beside), WithoutTrailingSeparator(beside + QStringLiteral("/../share/kelda")),
            WithoutTrailingSeparator(QStringLiteral(KELDA_INSTALLED_DATA_DIR))};
}

QString DefaultAssetFolder() {
    const QStringList folders = AssetFolderCandidates();
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + QStringLiteral("/KELDA.gif"))) return folder;
    return folders.back();
}

}  // namespace kelda::qt
