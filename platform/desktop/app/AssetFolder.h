// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the asset files are: beside the program when it runs from its build
// or an unpacked folder, else in an installed data folder.
#pragma once

#include <QString>
#include <QStringList>

namespace kelda::qt {

// The folders searched for the game's files, in order: the program's own
// folder; the data folder of the installed layout and of both usual layouts
// (share/kelda, share/games/kelda) as seen from the program's folder; the
// kelda and games/kelda folders of the XDG data folders; the data folder the
// program was built for.
QStringList AssetFolderCandidates(const QString& programFolder);

// The first candidate that holds the start-up picture; the built-for data
// folder when none does. Without a trailing separator ("" for the root
// folder), as the game appends "\NAME" to it.
QString FindAssetFolder(const QString& programFolder);
// Both for this program.
QString DefaultAssetFolder();
QStringList AssetFolderCandidates();
QString WithoutTrailingSeparator(const QString& folder);

}  // namespace kelda::qt
