#include "platform/qt/AssetFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelda::qt {

QString WithoutTrailingSeparator(const QString& folder) {
    QString clean = QDir::cleanPath(folder);
    return clean == QLatin1String("/") ? QString() : clean;
}

QString DefaultAssetFolder() {
    QString beside = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(beside + QStringLiteral("/KELDA.gif"))) return WithoutTrailingSeparator(beside);
    // An installed tree that was moved, or installed under another prefix
    // than it was built for: bin/kelda beside share/kelda.
    QString shared = beside + QStringLiteral("/../share/kelda");
    if (QFileInfo::exists(shared + QStringLiteral("/KELDA.gif"))) return WithoutTrailingSeparator(shared);
    return WithoutTrailingSeparator(QStringLiteral(KELDA_INSTALLED_DATA_DIR));
}

}  // namespace kelda::qt
