// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: options and their values, and the program's answers to
// --help, --version, a bad option and a missing display, from the real
// executable with no window system at all.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/desktop/app/CommandLine.h"

namespace kelda::qt {
namespace {

struct ParseCase {
    QStringList args;
    std::optional<int> exitStatus;
    int scale = 0;  // not given
    bool fullscreen = false;
    bool mute = false;
    QString record{}, play{};
};

// Network play: --host alone takes the usual port; the join code follows
// the address, in any case; the ways to run a game exclude each other.
TEST(CommandLine, ReadsTheNetworkOptions) {
    struct NetCase {
        QStringList args;
        std::optional<int> exitStatus;
        std::optional<std::uint16_t> hostPort{};
        QString peerHost{};
        std::uint16_t peerPort = 0;
        bool watch = false;
        QString code{};
    };
    const NetCase cases[] = {
        {{"--host"}, {}, 7457},
        {{"--host=0"}, {}, 0},
        {{"--host=4000", "--mute"}, {}, 4000},
        {{"--join", "example.org", "ab3xyz"}, {}, {}, "example.org", 7457, false, "AB3XYZ"},
        {{"--watch=10.0.0.2:4000", "AB3XYZ"}, {}, {}, "10.0.0.2", 4000, true, "AB3XYZ"},
        {{"--host=65536"}, 2},
        {{"--host=port"}, 2},
        {{"--join", "example.org"}, 2},
        {{"--join", "example.org", "AB0XYZ"}, 2},
        {{"--join", "example.org:0", "AB3XYZ"}, 2},
        {{"--join", ":4000", "AB3XYZ"}, 2},
        {{"--join", "a", "AB3XYZ", "more"}, 2},
        {{"--host", "AB3XYZ"}, 2},
        {{"--host", "--join", "a", "AB3XYZ"}, 2},
        {{"--join", "a", "AB3XYZ", "--watch", "b"}, 2},
        {{"--watch", "a", "AB3XYZ", "--play", "b.rec"}, 2},
        {{"--host", "--play", "b.rec"}, 2},
        {{"--host", "--record", "a.rec"}, 2},
        {{"--join", "a", "AB3XYZ", "--record", "a.rec"}, 2},
    };
    for (const NetCase& c : cases) {
        ParsedCommandLine parsed = ParseCommandLine(QStringList{"kelda"} + c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(parsed.exitStatus, c.exitStatus) << parsed.text.toStdString();
        if (c.exitStatus) {
            EXPECT_TRUE(parsed.text.startsWith("kelda: ")) << parsed.text.toStdString();
            continue;
        }
        EXPECT_EQ(parsed.options.hostPort, c.hostPort);
        EXPECT_EQ(parsed.options.peerHost, c.peerHost);
        EXPECT_EQ(parsed.options.peerPort, c.peerPort);
        EXPECT_EQ(parsed.options.watch, c.watch);
        EXPECT_EQ(parsed.options.joinCode, c.code);
    }
}

TEST(CommandLine, ReadsOptionsAndRefusesBadOnes) {
    const ParseCase cases[] = {
        {{}, {}},
        {{"--scale", "3"}, {}, 3},
        {{"--scale=8", "--fullscreen", "--mute"}, {}, 8, true, true},
        // Qt's own options, with their values, are left for Qt, and ours
        // before and after them are kept.
        {{"-platform", "offscreen", "--mute", "-style=fusion", "--reverse"}, {}, 0, false, true},
        {{"-style=fusion", "--mute"}, {}, 0, false, true},
        {{"-style", "fusion", "--scale", "2", "-reverse", "--fullscreen"}, {}, 2, true},
        {{"--platform=offscreen", "--mute"}, {}, 0, false, true},
        {{"--scale", "0"}, 2},
        {{"--scale", "9"}, 2},
        {{"--scale", "2x"}, 2},
        {{"--scale"}, 2},
        {{"--bogus"}, 2},
        {{"-x"}, 2},
        {{"stray"}, 2},
        {{"--record", "a.rec", "-style", "fusion"}, {}, 0, false, false, "a.rec"},
        {{"--play=b.rec"}, {}, 0, false, false, {}, "b.rec"},
        {{"--record", ""}, 2},
        {{"--play="}, 2},
        {{"--record", "a.rec", "--play", "b.rec"}, 2},
        {{"--play", "b.rec", "--record", "a.rec"}, 2},
        {{"--help"}, 0},
        {{"-h"}, 0},
        {{"--version"}, 0},
    };
    for (const ParseCase& c : cases) {
        ParsedCommandLine parsed = ParseCommandLine(QStringList{"kelda"} + c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(parsed.exitStatus, c.exitStatus);
        if (c.exitStatus == 2) {
            // The error in a line, perhaps where to read more, never the help itself.
            EXPECT_TRUE(parsed.text.startsWith("kelda: ")) << parsed.text.toStdString();
            EXPECT_LE(parsed.text.count(u'\n'), 2) << parsed.text.toStdString();
            EXPECT_FALSE(parsed.text.contains("Usage:")) << parsed.text.toStdString();
        }
        if (c.exitStatus) continue;
        EXPECT_EQ(parsed.options.scale, c.scale);
        EXPECT_EQ(parsed.options.fullscreen, c.fullscreen);
        EXPECT_EQ(parsed.options.mute, c.mute);
        EXPECT_EQ(parsed.options.record, c.record);
        EXPECT_EQ(parsed.options.play, c.play);
    }
}

TEST(CommandLine, HelpPrintsTheWholeTable) {
    const QString help = HelpText().simplified();  // descriptions wrap
    for (const OptionRow& row : OptionTable())
        EXPECT_TRUE(help.contains("--" + row.names.last())) << row.names.last().toStdString();
    for (const EnvironmentRow& row : EnvironmentTable())
        EXPECT_TRUE(help.contains(row.name + " " + row.description)) << row.name.toStdString();
    for (const ExitStatusRow& row : ExitStatusTable()) EXPECT_TRUE(help.contains(row.description)) << row.status;
}

// The README's "Command line" section repeats the table.
TEST(CommandLine, TheReadmeRepeatsTheWholeTable) {
    QFile file(QStringLiteral(KELDA_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(file.readAll());
    const qsizetype from = readme.indexOf("\n## Command line\n");
    ASSERT_GE(from, 0);
    const QString section = readme.mid(from, readme.indexOf("\n## ", from + 1) - from);
    for (const OptionRow& row : OptionTable())
        EXPECT_TRUE(section.contains("`--" + row.names.last())) << row.names.last().toStdString();
    for (const EnvironmentRow& row : EnvironmentTable())
        EXPECT_TRUE(section.contains("| `" + row.name + "` |")) << row.name.toStdString();
    for (const ExitStatusRow& row : ExitStatusTable())
        EXPECT_TRUE(section.contains(QStringLiteral("\n| %1 |").arg(row.status))) << row.status;

    // And the other way: nothing in the README that --help leaves out.
    QStringList options, variables;
    for (const OptionRow& row : OptionTable()) options << row.names;
    for (const EnvironmentRow& row : EnvironmentTable()) variables << row.name;
    for (const QRegularExpressionMatch& m : QRegularExpression("`--([a-z-]+)").globalMatch(section))
        EXPECT_TRUE(options.contains(m.captured(1))) << m.captured(1).toStdString();
    for (const QRegularExpressionMatch& m : QRegularExpression("\n\\| `([A-Z_]+)` \\|").globalMatch(section))
        EXPECT_TRUE(variables.contains(m.captured(1))) << m.captured(1).toStdString();
}

// The environment rows are short enough to say the same in both places, so a
// row brought up to date in one and not the other shows here. The README
// marks names and values as code where --help quotes them or leaves them bare.
TEST(CommandLine, TheReadmeWordsEachVariableAsHelpDoes) {
    QFile file(QStringLiteral(KELDA_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(file.readAll());
    const auto plain = [](QString text) {
        text.remove(QLatin1Char('`'));
        text.replace(QRegularExpression(QStringLiteral("'([a-z]+)'")), QStringLiteral("\\1"));
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        return text.toLower();
    };
    for (const EnvironmentRow& row : EnvironmentTable()) {
        const QRegularExpressionMatch m =
            QRegularExpression("\n\\| `" + row.name + "` \\| (.*) \\|\n").match(readme);
        ASSERT_TRUE(m.hasMatch()) << row.name.toStdString();
        EXPECT_EQ(plain(m.captured(1)).toStdString(), plain(row.description).toStdString()) << row.name.toStdString();
    }
}

struct Outcome {
    int status;
    QString out, err;
};

// The game itself, with no display and no window system chosen.
Outcome RunGame(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("SDL_AUDIODRIVER", "dummy");
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(KELDA_GAME, args);
    EXPECT_TRUE(game.waitForFinished(20000));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    return {game.exitCode(), QString::fromLocal8Bit(game.readAllStandardOutput()),
            QString::fromLocal8Bit(game.readAllStandardError())};
}

TEST(CommandLine, TheProgramAnswersWithoutADisplay) {
    Outcome help = RunGame({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: kelda")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--scale <N>"));

    Outcome version = RunGame({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kelda " KELDA_VERSION "\n");

    Outcome bad = RunGame({"--bogus"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_EQ(bad.err.toStdString(), "kelda: Unknown option 'bogus'.\nTry 'kelda --help' for more information.\n");

    // Refused before anything is written, in one line: each option is right on its own.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString recording = dir.filePath("a.rec");
    Outcome both = RunGame({"--record", recording, "--play", dir.filePath("b.rec")});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.out.isEmpty());
    EXPECT_EQ(both.err.toStdString(), "kelda: --record and --play cannot be given together.\n");
    EXPECT_FALSE(QFile::exists(recording));
    for (const char* option : {"--record", "--play"}) {
        Outcome empty = RunGame({option, ""});
        EXPECT_EQ(empty.status, 2);
        EXPECT_EQ(empty.err.toStdString(), std::string("kelda: ") + option + " \"\": the name of the file is empty\n");
    }

    Outcome noDisplay = RunGame({"--mute"});
    EXPECT_EQ(noDisplay.status, 1);
    EXPECT_EQ(noDisplay.err.count('\n'), 1) << noDisplay.err.toStdString();
    EXPECT_TRUE(noDisplay.err.startsWith("kelda: no display could be opened")) << noDisplay.err.toStdString();
    EXPECT_TRUE(noDisplay.err.contains("QT_QPA_PLATFORM=offscreen"));
}

}  // namespace
}  // namespace kelda::qt
