// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game that a stream drives, a recording's (--play) or a host's (--join,
// --watch): the players' keys do not fly the planes, and neither typed keys
// nor the music's notifications reach the game, since the stream holds
// those it had. A viewer keeps no settings, the desktop's own neither.
#pragma once

#include <QString>

#include "platform/desktop/app/Playback.h"
#include "platform/desktop/app/Session.h"

namespace kelda::qt {

class ViewerSession : public Session {
public:
    kelda::Platform& GamePlatform() override { return playback_.GamePlatform(); }
    bool PlayersFly() const override { return false; }
    void KeyPress(int) override {}
    void Notified(std::uintptr_t) override {}
    void KeepSetting(const std::string&, const std::string&) override {}

protected:
    // `name` names the stream in what the playback says.
    ViewerSession(QtPlatform& desktop, Gate& gate, QString name);

    // A handler call of the stream; false once the program has ended.
    bool PlayDirective(const Directive& d);

    QtPlatform& desktop_;
    Gate& gate_;
    Playback playback_;
};

}  // namespace kelda::qt
