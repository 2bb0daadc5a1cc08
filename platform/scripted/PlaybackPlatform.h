// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sits between the game and the desktop while a recording is played: what
// the game shows and sounds goes to the desktop, what it asks is answered
// from the recording, as the replay answers it (random draws, dialog
// answers, the settings store in memory, the registry, files, programs).
// Nothing is written to the desktop's settings and no program is started.
// The settings store and the registry are the answering platform's own.
#pragma once

#include <functional>
#include <ostream>
#include <set>

#include "platform/Platform.h"
#include "platform/scripted/ForwardingRoles.h"
#include "platform/scripted/ScenarioReader.h"
#include "platform/scripted/ScriptedPlatform.h"

namespace kelda {

// A box of the game as the recording answered it, for the viewer to see.
struct AnsweredBox {
    std::string title, text;  // text: the message, or the input box's prompt
    MessageButtons buttons = MessageButtons::OK;
    MessageIcon icon = MessageIcon::None;
    bool input = false;
    std::string typed;  // what the input box got
};

class PlaybackPlatform : public ForwardingScreen,
                         public DialogService,
                         public ForwardingMedia,
                         public ForwardingSystem {
public:
    explicit PlaybackPlatform(const Platform& desktop);
    PlaybackPlatform(const PlaybackPlatform&) = delete;
    PlaybackPlatform& operator=(const PlaybackPlatform&) = delete;

    // The platform the game is given.
    operator Platform&() { return platform_; }

    // A set-up line of the recording.
    void Apply(const Directive& setup);
    // Told when the recording answers a dialog with an answer it does not
    // take; the game then ends with status 2.
    void SetFaultHandler(std::function<void(const ScenarioError&)> handler) { fault_ = std::move(handler); }
    // Shown each message and input box once it is answered; returns false
    // when the program ended meanwhile.
    void SetShowBox(std::function<bool(const AnsweredBox&)> show) { show_ = std::move(show); }

    void LoadPictureFile(PictureTarget target, const std::string& path) override;

    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                    const std::string& title) override;
    std::string AskText(const std::string& prompt) override;
    int ShowGameSpeedDialog(int value) override;
    void ShowAboutDialog(AboutDialogEvents& events) override;

    void sndPlaySoundA(const std::string& path, unsigned flags) override;
    int GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) override;

    double NextRandom() override { return answers_.NextRandom(); }
    bool FileExists(const std::string& path) override;
    bool StartProgram(const std::string& path) override { return answers_.StartProgram(path); }

private:
    bool Missing(const std::string& path);
    template <typename Call>
    auto Answered(Call call) -> decltype(call());
    void Show(const AnsweredBox& box);

    Platform desktop_;
    std::ostream discard_{nullptr};  // the answering platform's trace goes nowhere
    ScriptedPlatform answers_{discard_};
    std::set<std::string> missing_;
    std::function<void(const ScenarioError&)> fault_;
    std::function<bool(const AnsweredBox&)> show_;
    Platform platform_;
};

}  // namespace kelda
