// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs role at the host of network play: while a player is joined,
// player 2's name is the joiner's to give. It is asked over the network and
// the host's game waits for the answer, the joiner leaving or the time
// running out (those two are Cancel). Every other box is the host's own.
#pragma once

#include <QEventLoop>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/desktop/logic/NetMessages.h"

namespace kelda::qt {

class NetServer;

class JoinerNameDialogs : public DialogService {
public:
    static constexpr std::chrono::milliseconds kAnswerTime{60000};

    struct Hooks {
        // Runs the wait's event loop where a box would run.
        std::function<void(QEventLoop&)> run = [](QEventLoop& loop) { loop.exec(); };
        // The host's window says whether it is waiting for the joiner.
        std::function<void(bool waiting)> waiting = [](bool) {};
    };

    JoinerNameDialogs(DialogService& own, NetServer& server, Hooks hooks,
                      std::chrono::milliseconds answerTime = kAnswerTime);

    // What the server hears of the joiner; outside a wait it is no answer.
    void Answered(const NetName& name);
    void JoinerLeft();
    bool Waiting() const { return loop_ != nullptr; }

    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                    const std::string& title) override {
        return own_.ShowMessage(text, buttons, icon, title);
    }
    std::string AskText(const std::string& prompt) override;
    int ShowGameSpeedDialog(int value) override { return own_.ShowGameSpeedDialog(value); }
    void ShowAboutDialog(AboutDialogEvents& events) override { own_.ShowAboutDialog(events); }

private:
    DialogService& own_;
    NetServer& server_;
    Hooks hooks_;
    std::chrono::milliseconds answerTime_;
    QEventLoop* loop_ = nullptr;         // the wait running now
    std::optional<std::string> answer_;  // the joiner's, in the wait
};

}  // namespace kelda::qt
