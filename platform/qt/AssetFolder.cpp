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
    return WithoutTrailingSeparator(QStringLiteral(KELDA_INSTALLED_DATA_DIR));
}

}  // namespace kelda::qt
