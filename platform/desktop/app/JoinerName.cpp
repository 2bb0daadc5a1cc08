// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/JoinerName.h"

#include <QTimer>

#include "platform/desktop/net/NetServer.h"
#include "storage/HighScores.h"

namespace kelda::qt {

JoinerNameDialogs::JoinerNameDialogs(DialogService& own, NetServer& server, Hooks hooks,
                                     std::chrono::milliseconds answerTime)
    : own_(own), server_(server), hooks_(std::move(hooks)), answerTime_(answerTime) {}

std::string JoinerNameDialogs::AskText(const std::string& prompt) {
    if (prompt != kPlayerTwoNamePrompt || Waiting() || !server_.AskName(prompt, std::string()))
        return own_.AskText(prompt);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(answerTime_);
    answer_.reset();
    loop_ = &loop;
    hooks_.waiting(true);
    // The program may end in the wait: the box's caller unwinds.
    struct Over {
        JoinerNameDialogs& self;
        ~Over() {
            self.loop_ = nullptr;
            self.hooks_.waiting(false);
        }
    } over{*this};
    hooks_.run(loop);
    // Cancel, as the host's own box gives it, when no answer came.
    return answer_.value_or(std::string());
}

void JoinerNameDialogs::Answered(const NetName& name) {
    if (!loop_) return;
    answer_ = name.answered ? name.text : std::string();
    loop_->quit();
}

void JoinerNameDialogs::JoinerLeft() {
    if (loop_) loop_->quit();
}

}  // namespace kelda::qt
