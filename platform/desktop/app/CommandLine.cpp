// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/app/CommandLine.h"

#include <QCommandLineParser>

#include "platform/desktop/logic/ErrorLine.h"
#include "platform/desktop/logic/JoinCode.h"
#include "platform/desktop/logic/NetMessages.h"

#ifndef KELDA_VERSION
// Turns the program's arguments into LaunchOptions, or into an exit status with a text to print.
// The option table drives both parsing and help: Parser registers its rows with Qt's parser, and
// ParseCommandLine then calls the apply function of the rows that were given. Qt's own options are
// removed beforehand, because the parser would reject them as unknown. Checks on single values
// live in the table's functions, while checks on combinations follow in ParseCommandLine. The
// environment and exit status tables are only text for HelpText here.
#define KELDA_VERSION "0"
#endif

namespace kelda::qt {

namespace {

// HOST or HOST:PORT, of --join or --watch.
QString PeerAddress(LaunchOptions& o, const QString& value, bool watch) {
    // Only the wording of the errors depends on this name; both options share the parsing below.
    const QString option = watch ? QStringLiteral("--watch") : QStringLiteral("--join");
    QString host = value;
    std::uint16_t port = kNetDefaultPort;
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    // Just one colon separates a port. With several, as in the IPv6 address fe80::1, the whole
    // value is the host and the default port stays.
    if (colon >= 0 && value.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const uint n = value.mid(colon + 1).toUInt(&ok);
        // Port 0 is refused here, though --host accepts it, since a joiner needs a real port to
        // connect to. "box:" fails too, as an empty string is no number. The upper bound keeps the
        // cast below from cutting the number short.
        if (!ok || n == 0 || n > 65535) return QStringLiteral("%1 takes HOST or HOST:PORT, not '%2'.").arg(option, value);
        host = value.left(colon);
        port = static_cast<std::uint16_t>(n);
    }
    // Catches an empty value as well as ":7000", whose host part is empty. The options are written
    // only after this point, so a refused value leaves them untouched.
    if (host.isEmpty()) return QStringLiteral("%1 takes HOST or HOST:PORT, not '%2'.").arg(option, value);
    o.peerHost = host;
    o.peerPort = port;
    o.watch = watch;
    return {};
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to it stay
// valid. Row order matters: Parser::options follows it by index, and values are applied in it. A
// row with a null apply has to be dealt with by name in ParseCommandLine, as help and version are.
const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> table = {
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("Shows this help and ends."), nullptr},
        {{QStringLiteral("version")}, {}, QStringLiteral("Shows the version and ends."), nullptr},
        {{QStringLiteral("scale")}, QStringLiteral("N"),
         QStringLiteral("Shows the playfield N times its size (1 to 8), each game pixel an N by N block."),
         [](LaunchOptions& o, const QString& value) -> QString {
             bool ok = false;
             int n = value.toInt(&ok);
             // toInt clears ok for text such as "2x" or an empty value. Zero must stay refused,
             // because a scale of 0 in LaunchOptions means that none was given.
             if (!ok || n < 1 || n > 8)
                 return QStringLiteral("--scale takes a whole number from 1 to 8, not '%1'.").arg(value);
             o.scale = n;
             return {};
         }},
        {{QStringLiteral("fullscreen")}, {},
         QStringLiteral("Starts in fullscreen (Alt+Enter toggles it)."),
         [](LaunchOptions& o, const QString&) -> QString {
             o.fullscreen = true;
             return {};
         }},
        {{QStringLiteral("mute")}, {}, QStringLiteral("Starts with all sound off (M toggles it)."),
         [](LaunchOptions& o, const QString&) -> QString {
             o.mute = true;
             return {};
         }},
        {{QStringLiteral("record")}, QStringLiteral("FILE"),
         QStringLiteral("Writes the game into FILE as it is played, for --play and kelda-replay."),
         [](LaunchOptions& o, const QString& value) -> QString {
             // An empty name never gets here: ParseCommandLine refuses it before any row is
             // applied.
             o.record = value;
             return {};
         }},
        {{QStringLiteral("play")}, QStringLiteral("FILE"),
         QStringLiteral("Shows the game recorded in FILE (Space pauses, Esc ends); no settings are written. "
                        "Not with --record."),
         [](LaunchOptions& o, const QString& value) -> QString {
             o.play = value;
             return {};
         }},
        {{QStringLiteral("host")}, QStringLiteral("PORT"),
         QStringLiteral("Hosts the game on the network for a second player and watchers, on PORT (7457 when "
                        "--host is given alone; 0 for any free port); prints the port and the join code, and shows "
                        "how to join over the title picture or a paused game while player 2's seat is free."),
         [](LaunchOptions& o, const QString& value) -> QString {
             bool ok = false;
             const uint port = value.toUInt(&ok);
             // toUInt refuses a negative number, and the limit makes the cast below exact. Port 0
             // is a valid choice, which is why hostPort is an optional: 0 and "not hosting" have
             // to stay distinct.
             if (!ok || port > 65535) return QStringLiteral("--host takes a port from 0 to 65535, not '%1'.").arg(value);
             o.hostPort = static_cast<std::uint16_t>(port);
             return {};
         }},
        {{QStringLiteral("join")}, QStringLiteral("HOST[:PORT]"),
         QStringLiteral("Joins the game hosted on HOST as player 2, with the join code given after it "
                        "(kelda --join HOST CODE)."),
         [](LaunchOptions& o, const QString& value) -> QString { return PeerAddress(o, value, false); }},
        {{QStringLiteral("watch")}, QStringLiteral("HOST[:PORT]"),
         QStringLiteral("Watches the game hosted on HOST, with the join code given after it "
                        "(kelda --watch HOST CODE)."),
         [](LaunchOptions& o, const QString& value) -> QString { return PeerAddress(o, value, true); }},
    };
    return table;
}

// These rows are printed by HelpText and read no variable themselves, so a change in how a
// variable is used needs its row changed by hand.
const std::vector<EnvironmentRow>& EnvironmentTable() {
    static const std::vector<EnvironmentRow> table = {
        {QStringLiteral("DISPLAY"), QStringLiteral("The X display to open.")},
        {QStringLiteral("QT_QPA_PLATFORM"),
         QStringLiteral("Qt's window system; 'offscreen' runs without a display.")},
        {QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("Qt's scale for the whole window.")},
        {QStringLiteral("SDL_AUDIODRIVER"),
         QStringLiteral("SDL's sound driver; 'dummy' plays nothing, 'disk' writes the sound to a file.")},
        {QStringLiteral("SDL_SOUNDFONTS"), QStringLiteral("The soundfont the music is played with.")},
        {QStringLiteral("KELDA_TICK_STATS"),
         QStringLiteral("1 prints the ticks the game ran, their intervals and the CPU share over the program's "
                        "life when it ends, and the time of the first frame.")},
        {QStringLiteral("KELDA_NET_TIMING"),
         QStringLiteral("A file: in network play the host writes the times of the joiner's keys and of its ticks "
                        "there, a joiner those of its keys and frames (scripts/measure-net.sh reads them).")},
        {QStringLiteral("KELDA_NO_SHM"),
         QStringLiteral("Set: the playfield is painted through Qt's backing store instead of X shared memory.")},
        {QStringLiteral("XDG_CONFIG_HOME"),
         QStringLiteral("Where KELDA/KELDA.ini (game speed, high scores, the players' keys, the window's scale, "
                        "fullscreen, mute, sound levels and pausing on focus loss) is kept; ~/.config if unset.")},
        {QStringLiteral("XDG_CONFIG_DIRS"),
         QStringLiteral("Where a system-wide KELDA/KELDA.ini with the settings' defaults is looked for; /etc/xdg "
                        "if unset.")},
        {QStringLiteral("XDG_DATA_HOME"),
         QStringLiteral("The user's own folder searched for the game's files and soundfonts; ~/.local/share if "
                        "unset.")},
        {QStringLiteral("XDG_DATA_DIRS"),
         QStringLiteral("The system's folders searched for the game's files and soundfonts; /usr/local/share and "
                        "/usr/share if unset.")},
        {QStringLiteral("XDG_CACHE_HOME"),
         QStringLiteral("Where kelda/ keeps the music as rendered, to play it again without synthesizing; "
                        "~/.cache if unset.")},
        {QStringLiteral("HOME"), QStringLiteral("The user's home, where ~ above is.")},
    };
    return table;
}

// ParseCommandLine itself sets only 0 and kExitBadCommandLine; the other rows describe how a
// started program can end.
const std::vector<ExitStatusRow>& ExitStatusTable() {
    static const std::vector<ExitStatusRow> table = {
        {0, QStringLiteral("The program ended normally.")},
        {kExitCannotStart,
         QStringLiteral("It could not start or go on: no display, a missing picture, an unexpected error.")},
        {kExitBadCommandLine,
         QStringLiteral("An unknown option, a bad value or two options that cannot go together; a recording "
                        "with a line that cannot be read.")},
        {3, QStringLiteral("A recording played to a state other than the one it wrote down.")},
    };
    return table;
}

namespace {

// Qt's own options, which QApplication takes out of the arguments; those in
// the first list take a value.
const QStringList kQtOptionsWithValue = {
    QStringLiteral("platform"),  QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),    QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"), QStringLiteral("geometry"),        QStringLiteral("title"),
    QStringLiteral("icon"),      QStringLiteral("display"),            QStringLiteral("name"),
    QStringLiteral("session"),   QStringLiteral("style"),              QStringLiteral("stylesheet"),
};
// A name listed here is dropped alone. Moving one between the two lists changes whether the
// argument after it disappears too.
const QStringList kQtSwitches = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
    QStringLiteral("nograb"),  QStringLiteral("dograb"),      QStringLiteral("sync"),
    QStringLiteral("qmljsdebugger"),
};

// `arguments` without Qt's own options and their values.
QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // The program's name at index 0 is kept because Qt's parser expects it there and skips it.
        // Words without a dash pass through, among them the join code and the values of the
        // program's own options.
        if (i == 0 || !arg.startsWith(u'-') || arg == QStringLiteral("--")) {
            rest << arg;
            continue;
        }
        // One or two dashes are stripped, so -platform and --platform are treated alike.
        QString name = arg.mid(arg.startsWith(QStringLiteral("--")) ? 2 : 1);
        // This must be read before the next step cuts the name at the equals sign. "-style=fusion"
        // is one argument to drop, "-style fusion" two.
        bool hasInlineValue = name.contains(u'=');
        name = name.section(u'=', 0, 0);
        if (kQtOptionsWithValue.contains(name)) {
            // If the option is the last argument, the index moves past the end and the loop simply
            // stops.
            if (!hasInlineValue) ++i;  // its value
        } else if (!kQtSwitches.contains(name)) {
            // Names in neither list stay, so that the parser can accept them or report them as
            // unknown.
            rest << arg;
        }
    }
    return rest;
}

// Qt's parser loaded with the option table. Entry i of options belongs to row i of OptionTable(),
// and ParseCommandLine relies on that to get from a given option to its apply function.
struct Parser {
    QCommandLineParser parser;
    std::vector<QCommandLineOption> options;

    Parser() {
        parser.setApplicationDescription(
            QStringLiteral("A two-player vertically scrolling aircraft shooter."));
        for (const OptionRow& row : OptionTable()) {
            QCommandLineOption option(row.names, row.description);
            // The value name is what makes Qt expect a value; without one the option is a switch.
            if (!row.valueName.isEmpty()) option.setValueName(row.valueName);
            parser.addOption(option);
            options.push_back(option);
        }
    }
};

// "  NAME  description", the description wrapped to 79 columns under itself.
QString TableRow(const QString& name, const QString& description) {
    // The indent is the width of the name column: two spaces, the name padded to 17, and two more
    // spaces make 21. A longer name is not cut but pushes the start of its description to the
    // right.
    constexpr int kIndent = 21, kWidth = 79;
    QString text = QStringLiteral("  %1  ").arg(name, -17);
    qsizetype column = text.size();
    for (const QString& word : description.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 counts the space before the word: at column 70 a word of 8 letters ends at 79 and
        // fits, one of 9 moves to the next line. At column 21 the line is still empty, so a word
        // too long for any line is written there instead of causing endless breaks.
        if (column > kIndent && column + 1 + word.size() > kWidth) {
            text += u'\n' + QString(kIndent, u' ');
            column = kIndent;
        } else if (column > kIndent) {
            text += u' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text + u'\n';
}

// A wrong option: the error and where to read more, not the whole help,
// which would push the error off the screen.
QString Usage(const QString& error) {
    return QString::fromStdString(ErrorLine(error.toStdString())) +
           QStringLiteral("Try 'kelda --help' for more information.\n");
}

}  // namespace

QString HelpText() {
    Parser p;
    // Qt lists the options registered from the table, so a new row shows up in the help without
    // any change here.
    QString text = p.parser.helpText();
    // Without an application object yet, Qt does not know the program's name.
    qsizetype end = text.indexOf(u'\n');
    text.replace(0, end, QStringLiteral("Usage: kelda [options] [Qt's options, such as -platform NAME]"));
    text += QStringLiteral("\nEnvironment:\n");
    for (const EnvironmentRow& row : EnvironmentTable())
        text += TableRow(row.name, row.description);
    text += QStringLiteral("\nExit status:\n");
    for (const ExitStatusRow& row : ExitStatusTable())
        text += TableRow(QString::number(row.status), row.description);
    return text;
}

// The literals are joined at compile time, so KELDA_VERSION has to be defined as a quoted string.
QString VersionText() { return QStringLiteral("kelda " KELDA_VERSION "\n"); }

// Works in stages and returns at the first problem: syntax, stray words, help and version, empty
// file names, single values, combinations, and last the join code. On an early return the options
// may be partly filled, so a caller has to look at exitStatus before using them. An unset
// exitStatus means that the program should start.
ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
    ParsedCommandLine result;
    Parser p;
    // --host alone hosts on the usual port: the parser knows no optional values.
    QStringList args = WithoutQtOptions(arguments);
    for (QString& a : args)
        if (a == QStringLiteral("--host")) a = QStringLiteral("--host=%1").arg(kNetDefaultPort);
    // parse() reports failure to the caller, whereas process() would print and end the program
    // itself. It fails on an unknown option or a missing value.
    if (!p.parser.parse(args)) {
        result.exitStatus = kExitBadCommandLine;
        result.text = Usage(p.parser.errorText());
        return result;
    }
    // The join code is the one word after --join or --watch.
    const bool peer = p.parser.isSet(QStringLiteral("join")) || p.parser.isSet(QStringLiteral("watch"));
    QStringList words = p.parser.positionalArguments();
    // The word is stored as typed for now and checked at the end. Without --join or --watch
    // nothing is taken, so any word at all is an error below; with one of them, a second word is.
    if (peer && !words.isEmpty()) result.options.joinCode = words.takeFirst();
    if (!words.isEmpty()) {
        result.exitStatus = kExitBadCommandLine;
        result.text = Usage(QStringLiteral("Unexpected argument '%1'.").arg(words.first()));
        return result;
    }
    const std::vector<OptionRow>& table = OptionTable();
    // This pass runs before any value is checked, so "--scale 99 --help" shows the help and not an
    // error about the scale. With both help and version given, help wins because its row comes
    // first.
    for (size_t i = 0; i < table.size(); ++i) {
        if (!p.parser.isSet(p.options[i])) continue;
        if (table[i].names.contains(QStringLiteral("help"))) {
            result.exitStatus = 0;
            result.text = HelpText();
            return result;
        }
        if (table[i].names.contains(QStringLiteral("version"))) {
            result.exitStatus = 0;
            result.text = VersionText();
            return result;
        }
    }
    // An empty FILE names no file: one line says so, as for a file that
    // cannot be written or read; the help would not say more.
    for (const QString& name : {QStringLiteral("record"), QStringLiteral("play")}) {
        if (p.parser.isSet(name) && p.parser.value(name).isEmpty()) {
            result.exitStatus = kExitBadCommandLine;
            result.text = QStringLiteral("kelda: --%1 \"\": the name of the file is empty\n").arg(name);
            return result;
        }
    }
    // Rows run in table order, not in the order typed. For an option given twice Qt returns the
    // last value, so "--scale 2 --scale 3" applies 3.
    for (size_t i = 0; i < table.size(); ++i) {
        if (!p.parser.isSet(p.options[i]) || !table[i].apply) continue;
        // A switch is handed an empty string, which its function ignores.
        QString error = table[i].apply(result.options, table[i].valueName.isEmpty() ? QString() : p.parser.value(p.options[i]));
        if (!error.isEmpty()) {
            result.exitStatus = kExitBadCommandLine;
            result.text = Usage(error);
            return result;
        }
    }
    // Each option is right on its own; the help would not say what is wrong.
    if (p.parser.isSet(QStringLiteral("record")) && p.parser.isSet(QStringLiteral("play"))) {
        result.exitStatus = kExitBadCommandLine;
        result.text = QString::fromStdString(ErrorLine("--record and --play cannot be given together."));
        return result;
    }
    // Collects the options that exclude each other; more than one is an error, and the message
    // joins their names: --host with --watch gives "--host and --watch cannot be given together."
    // --join and --watch both write peerHost, peerPort and watch, so without this check the later
    // row would silently win.
    QStringList modes;
    for (const char* name : {"host", "join", "watch", "play"})
        if (p.parser.isSet(QString::fromLatin1(name))) modes << QStringLiteral("--") + QString::fromLatin1(name);
    // --record counts only beside a network option. Given alone it is left out, the list stays
    // empty and the recording is allowed.
    if ((peer || p.parser.isSet(QStringLiteral("host"))) && p.parser.isSet(QStringLiteral("record")))
        modes << QStringLiteral("--record");
    if (modes.size() > 1) {
        result.exitStatus = kExitBadCommandLine;
        result.text = QString::fromStdString(ErrorLine(modes.join(QStringLiteral(" and ")).toStdString() +
                                                       " cannot be given together."));
        return result;
    }
    if (peer) {
        // Checked only after the combinations, so that conflicting options are reported before a
        // bad code. A code left out arrives here as an empty string.
        const auto code = TypedJoinCode(result.options.joinCode.toStdString());
        if (!code) {
            result.exitStatus = kExitBadCommandLine;
            result.text = Usage(QStringLiteral("--join and --watch take the host's six-character join code after "
                                               "the address."));
            return result;
        }
        // The string returned by the check replaces the typed one, so later code sees the accepted
        // form.
        result.options.joinCode = QString::fromStdString(*code);
    }
    return result;
}

}  // namespace kelda::qt
