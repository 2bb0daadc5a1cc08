// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/PlaybackSession.h"

#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "core/KeyCodes.h"
#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/app/RecordingFile.h"
#include "platform/desktop/logic/ErrorLine.h"

namespace kelda::qt {

PlaybackSession::PlaybackSession(QtPlatform& desktop, Gate& gate, QString path)
    : ViewerSession(desktop, gate, path), path_(std::move(path)) {}

std::optional<int> PlaybackSession::Open() {
    std::string text;
    int failure = 0;
    bool readable = ReadRecordingFile(QFile::encodeName(path_).toStdString(), text, failure);
    QString error;
    if (!readable)
        error = QString::fromStdString(ErrorLine(QStringLiteral("cannot read the recording %1: %2")
                                                     .arg(path_, QString::fromLocal8Bit(std::strerror(failure)))
                                                     .toStdString()));
    else Playback::Check(path_, text, error);
    if (!error.isEmpty()) {
        std::fputs(qPrintable(error), stderr);
        return readable ? kExitBadCommandLine : kExitCannotStart;
    }
    playback_.Load(std::move(text));
    playback_.SetDeliver([this](const Directive& d) { return PlayDirective(d); });
    playback_.SetFinish([this](int status) {
        // A check the recording holds after the game's own end fails it
        // all the same.
        if (!gate_.Ended() || status != 0) gate_.End(status);
    });
    playback_.ReadSetUp();
    return std::nullopt;
}

void PlaybackSession::Shown() {
    // From the event loop, which the end of a short recording has to leave.
    QTimer::singleShot(0, &desktop_.Window(), [this] { playback_.Advance(gate_.GameObject()); });
}

void PlaybackSession::Key(HeldKeys::Source source, int keyCode, bool down) {
    // The keyboard drives the playback, never the game; pads do nothing.
    if (source != HeldKeys::kKeyboard) return;
    if (keyCode == vbKeySpace) {
        // Held, Space repeats its key-down: one pause per press.
        if (down && !pauseKeyDown_) playback_.TogglePause(gate_.GameObject());
        pauseKeyDown_ = down;
    } else if (keyCode == vbKeyEscape && down && !gate_.Ended()) {
        playback_.Stop();
        gate_.End(0);
    }
}

void PlaybackSession::CloseRequested() {
    playback_.Stop();
    if (!gate_.Ended()) gate_.End(0);
}

}  // namespace kelda::qt
