// Where the asset files are: beside the program when it runs from its build
// or an unpacked folder, else in the installed data folder.
#pragma once

#include <QString>
#include <QStringList>

namespace kelda::qt {

// The folder without a trailing separator ("" for the root folder), as the
// game appends "\NAME" to it.
QString DefaultAssetFolder();
// The folders DefaultAssetFolder looks in, in order; it takes the first that
// holds the start-up picture, else the last.
QStringList AssetFolderCandidates();
QString WithoutTrailingSeparator(const QString& folder);

}  // namespace kelda::qt
