// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/Session.h"

#include "platform/desktop/app/CommandLine.h"
#include "platform/desktop/app/LiveSession.h"
#include "platform/desktop/app/PlaybackSession.h"
#include "platform/desktop/app/RecordingSession.h"

namespace kelda::qt {

std::unique_ptr<Session> MakeSession(QtPlatform& desktop, const LaunchOptions& launch, Gate& gate) {
    // The command line never asks for both.
    if (!launch.record.isEmpty()) return std::make_unique<RecordingSession>(desktop, gate, launch.record);
    if (!launch.play.isEmpty()) return std::make_unique<PlaybackSession>(desktop, gate, launch.play);
    return std::make_unique<LiveSession>(desktop, gate);
}

}  // namespace kelda::qt
