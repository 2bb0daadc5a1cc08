// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Live play hosted on the network (--host): the game is recorded as it is
// played, and the recording goes to every joiner and watcher instead of a
// file. A joiner's keys fly player 2 (the host's own player 2 keys do
// nothing meanwhile), with repeats made here; its pause key is a click on
// Pause. Player 2's name at game over is the joiner's to give.
#pragma once

#include <QStringList>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/desktop/app/JoinerName.h"
#include "platform/desktop/app/LiveSession.h"
#include "platform/desktop/logic/JoinerKeys.h"
#include "platform/desktop/logic/NetTimingLog.h"
#include "platform/desktop/net/NetServer.h"
#include "platform/scripted/Recorder.h"
#include "platform/scripted/RecordingPlatform.h"

namespace kelda::qt {

class HostSession : public LiveSession {
public:
    // ANSWER_TIME: how long the joiner has to give player 2's name.
    HostSession(QtPlatform& desktop, Gate& gate, std::uint16_t port,
                std::chrono::milliseconds answerTime = JoinerNameDialogs::kAnswerTime);
    ~HostSession() override;

    kelda::Platform& GamePlatform() override { return platform_; }
    std::optional<int> Open() override;
    void Shown() override;
    void HandlerBegins(Game& g) override;
    void HandlerEnds(Game& g, const Directive* event, bool ended) override;
    void Key(HeldKeys::Source source, int keyCode, bool down) override;
    void Click(MenuItem item) override;

    // The joiner's keys, apart from the host's own.
    static constexpr HeldKeys::Source kJoiner = 100;

private:
    // The recorder's text, handed to the server line by line as flushed.
    class ToServer : public std::streambuf {
    public:
        explicit ToServer(NetServer& server) : server_(server) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        NetServer& server_;
        std::string pending_;
    };

    void JoinerKey(std::uint8_t key, bool down);
    // The joiner is gone (NOTE says how): its keys are let go, a wait for
    // its answer ends, and the seat is offered again.
    void JoinerGone(const QString& note);
    // A peer's check of the stream failed and its game ended; the host's
    // goes on.
    void PeerWentAnotherWay(NetRole role);
    void Note(const QString& text);
    void WaitingForName(bool waiting);
    // Until a joiner takes player 2: what a friend types to join.
    void ShowHowToJoin();
    // The banner of how to join, where the game lets it stand.
    void ShowBanner();

    std::uint16_t port_;
    std::string code_;
    QStringList howToJoin_;  // the banner's lines while the seat is free
    NetServer server_;
    ToServer buffer_;
    std::ostream out_;
    Recorder recorder_;
    JoinerNameDialogs names_;  // beneath the recording: the answer is recorded
    QTimer waitNote_;
    RecordingPlatform platform_;
    JoinerKeys joinerKeys_;
    QTimer repeats_;
    bool endSent_ = false;
    NetTimingLog timing_ = NetTimingLog::FromEnvironment();
    long ticks_ = 0;              // for the timing log
    int handlersRunning_ = 0;     // for the timing log, while it is on
    std::int64_t handlerBeganUs_ = 0;
};

}  // namespace kelda::qt
