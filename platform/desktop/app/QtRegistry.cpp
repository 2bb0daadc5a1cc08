// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/QtRegistry.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelda::qt {

namespace {

// The values of every section named `section`, or nothing when there is no
// such section. Plain lines: no quotes, no escapes, so backslashes and blanks
// stand for themselves.
std::optional<RegistryValues> ReadSection(const QString& file, const std::string& section) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    std::optional<RegistryValues> values;
    bool inSection = false;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            inSection = SameRegistryName(line.mid(1, line.size() - 2).trimmed().toStdString(), section);
            if (inSection && !values) values.emplace();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSection || equals < 0) continue;
        values->emplace_back(line.left(equals).trimmed().toStdString(),
                             line.mid(equals + 1).trimmed().toStdString());
    }
    return values;
}

}  // namespace

QString QtRegistry::File() {
    // System folders only: the file is for packagers and administrators, so
    // the user's own configuration folder is left out.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    for (const QString& folder : folders) {
        QString path = folder + QStringLiteral("/KELDA/registry.ini");
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

std::optional<RegistryValues> QtRegistry::ReadKey(RegistryRoot root, const std::string& keyPath) {
    QString file = File();
    if (file.isEmpty()) return std::nullopt;
    return ReadSection(file, std::string(RegistryRootName(root)) + "\\" + keyPath);
}

}  // namespace kelda::qt
