/*
 * Answers registry reads from an INI file. Open parses the file afresh and keeps a copy of the
 * matching section's values under a new handle; Query reads from that copy alone, and Close drops
 * it. An edit to the file is therefore seen by the next Open, not through handles already open.
 */
#include "platform/qt/QtRegistry.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace kelda::qt {

namespace {

QString RootName(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return {};
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The values of every section named `section`, or nothing when there is no
// such section. Plain lines: no quotes, no escapes, so backslashes and blanks
// stand for themselves; a name given twice keeps its last value.
std::optional<std::vector<std::pair<QString, std::string>>> ReadSection(const QString& file,
                                                                        const QString& section) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    std::optional<std::vector<std::pair<QString, std::string>>> values;
    bool inSection = false;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            inSection = SameName(QString::fromUtf8(line.mid(1, line.size() - 2).trimmed()), section);
            // The list comes into being with the first matching header, so a section without
            // values still counts as an existing key. A later section of the same name adds to the
            // same list.
            if (inSection && !values) values.emplace();
            continue;
        }
        // The first equals sign splits the line, so the text may hold more of them: "A=b=c" gives
        // the name A and the text "b=c".
        int equals = line.indexOf('=');
        if (!inSection || equals < 0) continue;
        QString name = QString::fromUtf8(line.left(equals).trimmed());
        std::string text = line.mid(equals + 1).trimmed().toStdString();
        auto same = std::find_if(values->begin(), values->end(),
                                 [&](const auto& v) { return SameName(v.first, name); });
        if (same != values->end()) same->second = text;
        else values->emplace_back(name, text);
    }
    return values;
}

}  // namespace

QString QtRegistry::File() {
    // System folders only: the file is for packagers and administrators, so
    // the user's own configuration folder is left out.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    // The first folder holding the file wins; files in later folders are not merged in.
    for (const QString& folder : folders) {
        QString path = folder + QStringLiteral("/KELDA/registry.ini");
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

long QtRegistry::Open(RegistryRoot root, const std::string& keyPath, RegistryKey& key) {
    // The caller's key stays 0 on every failure; handles count up from 1.
    key = 0;
    QString file = File();
    if (file.isEmpty()) return ERROR_FILE_NOT_FOUND;
    auto values = ReadSection(file, RootName(root) + QLatin1Char('\\') + QString::fromStdString(keyPath));
    if (!values) return ERROR_FILE_NOT_FOUND;
    key = next_++;
    open_[key] = std::move(*values);
    return ERROR_SUCCESS;
}

long QtRegistry::Query(RegistryKey key, const std::string& valueName, unsigned& type,
                       std::vector<char>& buffer, unsigned& size) {
    auto open = open_.find(key);
    if (open == open_.end()) return ERROR_INVALID_HANDLE;
    QString name = QString::fromStdString(valueName);
    auto value = std::find_if(open->second.begin(), open->second.end(),
                              [&](const auto& v) { return SameName(v.first, name); });
    if (value == open->second.end()) return ERROR_FILE_NOT_FOUND;

    const std::string& text = value->second;
    type = REG_SZ;
    // "/usr/bin/hardinfo" has 17 characters, so size becomes 18. It is set before the room check:
    // when the buffer is too small the caller learns the size needed, and the buffer is left
    // untouched.
    size = static_cast<unsigned>(text.size() + 1);  // with its terminating zero
    if (size > buffer.size()) return ERROR_MORE_DATA;
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = '\0';
    return ERROR_SUCCESS;
}

long QtRegistry::Close(RegistryKey key) {
    // erase returns how many entries it removed, so closing a handle twice gives
    // ERROR_INVALID_HANDLE the second time.
    return open_.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace kelda::qt
