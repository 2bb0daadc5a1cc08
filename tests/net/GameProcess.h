// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real game as a process of its own for the network tests: offscreen,
// silent, with settings and cache folders of its own, read line by line.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace kelda::test {

class GameProcess {
public:
    enum class Player { kNone, kPreloaded };
    // PLAYER: the test player loaded into the game, taking orders from Order.
    // EXTRA: environment variables set over the defaults above.
    // PREPARE: called with the settings folder before the game starts.
    explicit GameProcess(const QStringList& arguments, Player player = Player::kNone,
                         const QProcessEnvironment& extra = {},
                         const std::function<void(const QString&)>& prepare = {});
    ~GameProcess();

    // The first whole line of standard output that starts with PREFIX, once
    // it has been written to its end.
    std::optional<QString> WaitForLine(const QString& prefix);
    // One order to the test player: "press Left", "type ACE", "close", ….
    void Order(const QString& order);
    // Waits until standard error holds TEXT.
    bool WaitForError(const QString& text);
    // The next whole line of standard error from FROM on that starts with
    // PREFIX, without the prefix, of what is in now; FROM moves past it.
    std::optional<QString> TakeErrorLine(const QString& prefix, qsizetype& from);
    // The exit status once the process has ended by itself.
    std::optional<int> WaitForExit();
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    void Kill();

    const QString& Output() const { return out_; }
    const QString& Errors() const { return err_; }
    QString ConfigFolder() const { return config_.path(); }

private:
    void Read();

    QTemporaryDir config_, cache_;
    QProcess process_;
    QString out_, err_;
};

// What the host's ready line says.
struct Hosting {
    quint16 port = 0;
    QString code;
};
std::optional<Hosting> WaitForHosting(GameProcess& host);

}  // namespace kelda::test
