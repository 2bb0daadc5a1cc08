// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/net/GameProcess.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

#include "tests/net/WaitFor.h"

namespace kelda::test {

// Later inserts replace earlier ones, so EXTRA wins over the settings made here, and these win
// over the test's own environment. PREPARE runs first, while no game can yet be reading the
// folder.
GameProcess::GameProcess(const QStringList& arguments, Player player, const QProcessEnvironment& extra,
                         const std::function<void(const QString&)>& prepare) {
    if (prepare) prepare(config_.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("XDG_CONFIG_HOME", config_.path());
    env.insert("XDG_CACHE_HOME", cache_.path());
    if (player == Player::kPreloaded) env.insert("LD_PRELOAD", KELDA_TEST_PLAYER);
    for (const QString& name : extra.keys()) env.insert(name, extra.value(name));
    process_.setProcessEnvironment(env);
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { Read(); });
    QObject::connect(&process_, &QProcess::readyReadStandardError, [this] { Read(); });
    // Returns without waiting for the game to come up; if it cannot start, Running turns false and
    // the waits below end on that.
    process_.start(KELDA_GAME, arguments);
}

// Disconnecting comes first because waiting in Kill can still signal output, and out_ and err_ are
// destroyed before process_.
GameProcess::~GameProcess() {
    process_.disconnect();
    Kill();
}

// Text is only ever appended, so offsets into err_ held by callers of TakeErrorLine stay valid.
void GameProcess::Read() {
    out_ += QString::fromUtf8(process_.readAllStandardOutput());
    err_ += QString::fromUtf8(process_.readAllStandardError());
}

void GameProcess::Order(const QString& order) {
    process_.write((order + '\n').toUtf8());
}

// Searches from the start of the output on each call, so asking again for the same prefix gives
// the same line.
std::optional<QString> GameProcess::WaitForLine(const QString& prefix) {
    std::optional<QString> found;
    WaitFor([&] {
        Read();
        QStringList lines = out_.split('\n');
        // Without this, a port cut short in mid-write could be taken for the whole number.
        lines.removeLast();  // not whole until its line feed is in
        for (const QString& line : lines)
            if (line.startsWith(prefix)) {
                found = line;
                return true;
            }
        return !Running();
    });
    return found;
}

bool GameProcess::WaitForError(const QString& text) {
    WaitFor([&] {
        Read();
        return err_.contains(text) || !Running();
    });
    // Picks up output that came in after the last look, such as a game's final words.
    Read();
    return err_.contains(text);
}

// Lines that do not match are passed over for good. With "a\nplayer: text Hi\n", FROM 0 and the
// prefix "player: text ", it returns "Hi" and leaves FROM at 18. An unfinished last line stays for
// the next call.
std::optional<QString> GameProcess::TakeErrorLine(const QString& prefix, qsizetype& from) {
    Read();
    for (qsizetype end; (end = err_.indexOf('\n', from)) >= 0;) {
        const QString line = err_.mid(from, end - from);
        from = end + 1;
        if (line.startsWith(prefix)) return line.mid(prefix.size());
    }
    return std::nullopt;
}

std::optional<int> GameProcess::WaitForExit() {
    if (!WaitFor([&] { return !Running(); })) return std::nullopt;
    Read();
    // After a crash the exit code means nothing, so the caller gets none, as when the wait runs
    // out.
    if (process_.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return process_.exitCode();
}

void GameProcess::Kill() {
    if (!Running()) return;
    process_.kill();
    process_.waitForFinished(-1);
}

std::optional<Hosting> WaitForHosting(GameProcess& host) {
    const std::optional<QString> line = host.WaitForLine("kelda: hosting on ");
    if (!line) return std::nullopt;
    // The code must be exactly six characters with nothing after it: "kelda: hosting on 40123,
    // join code ABCDEF" gives 40123 and ABCDEF.
    static const QRegularExpression pattern("^kelda: hosting on (\\d+), join code (\\S{6})$");
    const QRegularExpressionMatch match = pattern.match(*line);
    if (!match.hasMatch()) return std::nullopt;
    return Hosting{static_cast<quint16>(match.captured(1).toUInt()), match.captured(2)};
}

}  // namespace kelda::test
