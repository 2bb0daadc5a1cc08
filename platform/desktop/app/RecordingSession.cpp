// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/RecordingSession.h"

#include <QFile>
#include <cstring>

#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/logic/ErrorLine.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "platform/scripted/DirectiveFormat.h"

namespace kelda::qt {

// Ties live play to a recording file: platform_ wraps the desktop and reports to recorder_, which
// writes through out_ into file_. Each member is built from earlier ones, so their order in the
// class matters. Open has to succeed before handlers are recorded; after each one, CheckFile looks
// for a write error.
RecordingSession::RecordingSession(QtPlatform& desktop, Gate& gate, QString path)
    : LiveSession(desktop, gate), path_(std::move(path)), out_(&file_), recorder_(out_), platform_(desktop, recorder_) {}

std::optional<int> RecordingSession::Open() {
    const std::string path = QFile::encodeName(path_).toStdString();
    const std::string settings = QFile::encodeName(QtPlatform::SettingsPath(kSettingsApp)).toStdString();
    RecordingFile::Opened opened = file_.Open(path, settings);
    if (opened != RecordingFile::Opened::Yes) {
        // For the kept file no errno was stored, so the message has its own text, and the exit
        // code blames the command line.
        bool own = opened == RecordingFile::Opened::KeptFile;
        ReportError(QStringLiteral("cannot write the recording %1: %2")
                        .arg(path_, own ? QStringLiteral("it is the game's own settings file")
                                        : QString::fromLocal8Bit(std::strerror(file_.Error())))
                        .toStdString());
        return own ? kExitBadCommandLine : kExitCannotStart;
    }
    recorder_.Begin(platform_.StoredSettings(), platform_.MissingAssets());
    // A write error this early is told but does not stop the launch: no exit code is returned.
    CheckFile();
    return std::nullopt;
}

void RecordingSession::HandlerEnds(Game& g, const Directive* event, bool ended) {
    const bool isTick = event && event->kind == DirectiveKind::Tick;
    // Without an event the recorder gets an empty directive and isTick is false.
    recorder_.HandlerEnds(g, event ? FormatDirective(*event) : std::string(), isTick, ended);
    CheckFile();
}

void RecordingSession::CheckFile() {
    // The file's error stays set once a write has failed, so without told_ the note would return
    // after every handler.
    if (told_ || file_.Error() == 0) return;
    // Once, and the game goes on: the recording ends where it broke off.
    told_ = true;
    const char* reason = std::strerror(file_.Error());
    ReportError(QStringLiteral("the recording %1 stopped: %2").arg(path_, QString::fromLocal8Bit(reason)).toStdString());
    desktop_.Window().PlayfieldWidget()->ShowNote(QStringLiteral("Recording stopped: %1").arg(QString::fromLocal8Bit(reason)));
}

}  // namespace kelda::qt
