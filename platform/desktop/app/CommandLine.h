// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line: one table of its options, the environment
// variables it reads and its exit statuses, which --help prints. Parsed
// before any window system is touched, so --help, --version and a bad
// option work without a display.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kelda::qt {

// What the desktop takes from the command line; the game's rules take none of it.
struct LaunchOptions {
    int scale = 0;  // each game pixel an N×N block; 0 when not given (the kept scale)
    bool fullscreen = false;
    bool mute = false;
    QString record{};  // a file to write the game into as it is played
    QString play{};    // a recording to show instead of a game played
    // Network play: hosting on a port (0: any free one), or following a
    // host's game as its joiner or a watcher.
    std::optional<std::uint16_t> hostPort{};
    QString peerHost{};  // the host to join or watch; empty when neither
    std::uint16_t peerPort = 0;
    bool watch = false;
    QString joinCode{};
};

struct OptionRow {
    QStringList names;  // long names without dashes; a one-letter name is a short option
    QString valueName;  // empty for a switch
    QString description;
    // Stores the option's value; returns an error message for a bad value.
    QString (*apply)(LaunchOptions& options, const QString& value);
};

struct EnvironmentRow {
    QString name;
    QString description;
};

struct ExitStatusRow {
    int status;
    QString description;
};

const std::vector<OptionRow>& OptionTable();
const std::vector<EnvironmentRow>& EnvironmentTable();
const std::vector<ExitStatusRow>& ExitStatusTable();

inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitCannotStart = 1;

// The outcome of reading the command line: either the options to start
// with, or the program ends at once with a status and a text for standard
// output (status 0) or standard error.
struct ParsedCommandLine {
    LaunchOptions options;
    std::optional<int> exitStatus;
    QString text;
};

// `arguments` as main received them, the program's name first. Qt's own
// options (-platform NAME, -style NAME, …) are left for QApplication.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

// The --help text: usage, the options, the environment, the exit statuses.
QString HelpText();

// "kelda 1.0"
QString VersionText();

}  // namespace kelda::qt
