// Where the asset files are: beside the program when it runs from its build
// or an unpacked folder, else in the installed data folder.
#pragma once

#include <QString>

namespace kelda::qt {

// The folder without a trailing separator ("" for the root folder), as the
// game appends "\NAME" to it.
QString DefaultAssetFolder();
QString WithoutTrailingSeparator(const QString& folder);

}  // namespace kelda::qt
