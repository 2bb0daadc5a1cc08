// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the program goes on: closing once the game has begun to close
// its window (its unload handler runs), ended with an exit status once the
// host has ended it. The host owns it and alone ends the program; the
// platform marks the close the game asks for, and after the end makes a
// box or a yield that returns throw ProgramEnded again, so the handler
// that opened it unwinds to the host's gate.
#pragma once

#include "platform/Platform.h"

namespace kelda::qt {

class ProgramLife {
public:
    bool Closing() const { return closing_; }
    bool Ended() const { return ended_; }
    // Ended or closing: no handler of the game enters any more.
    bool Over() const { return ended_ || closing_; }
    int ExitStatus() const { return status_; }

    void BeginClose() { closing_ = true; }
    // A later end (a playback's failed check after the game's own end) has
    // the last word on the status.
    void End(int status) {
        ended_ = true;
        status_ = status;
    }
    void ThrowIfEnded() const {
        if (ended_) throw ProgramEnded{status_};
    }

private:
    bool closing_ = false;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace kelda::qt
