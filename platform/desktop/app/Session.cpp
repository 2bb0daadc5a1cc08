// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/Session.h"

#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/app/HostSession.h"
#include "platform/desktop/app/LiveSession.h"
#include "platform/desktop/app/PeerSession.h"
#include "platform/desktop/app/PlaybackSession.h"
#include "platform/desktop/app/RecordingSession.h"

namespace kelda::qt {

// Turns the launch options into one session, owned by the caller. The tests run in order and the
// first match wins, so recording comes before playback, hosting and joining; with none of them
// asked for, it is plain live play.
std::unique_ptr<Session> MakeSession(QtPlatform& desktop, const LaunchOptions& launch, Gate& gate) {
    // The command line never asks for both.
    if (!launch.record.isEmpty()) return std::make_unique<RecordingSession>(desktop, gate, launch.record);
    if (!launch.play.isEmpty()) return std::make_unique<PlaybackSession>(desktop, gate, launch.play);
    if (launch.hostPort) return std::make_unique<HostSession>(desktop, gate, *launch.hostPort);
    // The watch flag counts only here, with a peer host given: it picks kWatch over kJoin.
    if (!launch.peerHost.isEmpty())
        return std::make_unique<PeerSession>(desktop, gate, launch.watch ? NetRole::kWatch : NetRole::kJoin,
                                             launch.peerHost, launch.peerPort, launch.joinCode);
    return std::make_unique<LiveSession>(desktop, gate);
}

}  // namespace kelda::qt
