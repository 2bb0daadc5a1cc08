// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Live play written into a recording as it is played (--record): the
// recording layer tells the recorder what the desktop answers, the gate's
// handler calls go in as the directives they are.
#pragma once

#include <QString>
#include <ostream>

#include "platform/desktop/app/LiveSession.h"
#include "platform/desktop/app/RecordingFile.h"
#include "platform/scripted/Recorder.h"
#include "platform/scripted/RecordingPlatform.h"

namespace kelda::qt {

class RecordingSession : public LiveSession {
public:
    // `path` names the file, as the command line gave it.
    RecordingSession(QtPlatform& desktop, Gate& gate, QString path);

    kelda::Platform& GamePlatform() override { return platform_; }
    std::optional<int> Open() override;
    void HandlerBegins(Game& g) override { recorder_.HandlerBegins(g); }
    void HandlerEnds(Game& g, const Directive* event, bool ended) override;

private:
    // A write of the recording failed: the player is told once.
    void CheckFile();

    QString path_;
    RecordingFile file_;  // opened by Open, after the checks
    std::ostream out_;
    Recorder recorder_;
    RecordingPlatform platform_;
    bool told_ = false;  // that it stopped
};

}  // namespace kelda::qt
