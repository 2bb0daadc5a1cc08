// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game hosted elsewhere, followed over the network (--join, --watch): the
// host's stream drives the game as a recording does, at the host's pace,
// checking every check it holds. A joiner's keys fly player 2 at the host
// (its player 1 keys, as at home) and its F2 asks the host to pause; a
// watcher's keys change nothing. Nothing is written to the settings. When
// the host asks a joiner for player 2's name, a name box says so; the
// answer goes back to the host, whose game then shows it like any box.
#pragma once

#include <QInputDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/app/ViewerSession.h"
#include "platform/desktop/logic/NetMessages.h"
#include "platform/desktop/logic/NetTimingLog.h"

namespace kelda::qt {

class NetClient;

class PeerSession : public ViewerSession {
public:
    PeerSession(QtPlatform& desktop, Gate& gate, NetRole role, QString host, std::uint16_t port, QString code);
    ~PeerSession() override;

    std::optional<int> Open() override;
    void Shown() override;
    bool PausesOnFocusLoss() const override { return false; }
    bool UsesChosenKeys() const override { return role_ == NetRole::kJoin; }
    void KeyPress(int keyAscii) override;
    void Key(HeldKeys::Source source, int keyCode, bool down) override;
    void Click(MenuItem item) override;
    void CloseRequested() override;
    void TimerEvent() override {}

private:
    // Whole lines of the stream, for the playback to run; the game so far
    // ends at the "# live" line.
    void Take(std::string_view lines);
    bool Play(const Directive& d);
    void Lost(const std::string& message);
    // The host waits for player 2's name: a box asks it, beside the stream.
    void AskName(const NetNameWanted& wanted);
    // The host went on without the answer: the box goes, unanswered.
    void CloseNameBox();
    void SendKey(std::uint8_t key, bool down);

    NetRole role_;
    QString host_, code_;
    std::uint16_t port_;
    std::unique_ptr<NetClient> client_;
    std::string head_;  // the stream before the game starts
    bool started_ = false;
    bool shown_ = false;  // the window is up: the lines run as they come
    bool markSeen_ = false;  // the "# live" line has come
    std::string lost_;  // why it ended before it started
    std::optional<int> endedEarly_;  // the host's end, come before the window was up
    unsigned sent_ = 0;  // the keys told down to the host, a bit each
    QPointer<QInputDialog> nameBox_;  // open for the host's question
    NetTimingLog timing_ = NetTimingLog::FromEnvironment();
    long ticks_ = 0;  // for the timing log
};

}  // namespace kelda::qt
