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

class PlaybackPlatform : public ScreenService, public DialogService, public MediaService, public SystemService {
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

    int HolderWidth(Holder h) override { return desktop_.HolderWidth(h); }
    int HolderHeight(Holder h) override { return desktop_.HolderHeight(h); }
    void LoadPictureFile(PictureTarget target, const std::string& path) override;
    void BitBlt(int x, int y, int width, int height, Holder src, int srcX, int srcY, RasterOp op) override {
        desktop_.BitBlt(x, y, width, height, src, srcX, srcY, op);
    }
    void SetTextCursor(int x, int y) override { desktop_.SetTextCursor(x, y); }
    void PrintLine(const std::string& text) override { desktop_.PrintLine(text); }
    char DecimalSeparator() override { return desktop_.DecimalSeparator(); }

    int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                    const std::string& title) override;
    std::string AskText(const std::string& prompt) override;
    int ShowGameSpeedDialog(int value) override;
    void ShowAboutDialog(AboutDialogEvents& events) override;

    void sndPlaySoundA(const std::string& path, unsigned flags) override;
    long mciSendStringA(const std::string& command, bool withCallback) override {
        return desktop_.mciSendStringA(command, withCallback);
    }
    int GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) override;
    WindowProcedure* SetWindowProc(WindowProcedure* procedure) override { return desktop_.SetWindowProc(procedure); }
    long CallWindowProcA(WindowProcedure* procedure, unsigned message, std::uintptr_t wParam,
                         std::intptr_t lParam) override {
        return desktop_.CallWindowProcA(procedure, message, wParam, lParam);
    }

    std::string AppFolder() override { return desktop_.AppFolder(); }
    double NextRandom() override { return answers_.NextRandom(); }
    void Randomize(double secondsSinceMidnight) override { desktop_.Randomize(secondsSinceMidnight); }
    double SecondsSinceMidnight() override { return desktop_.SecondsSinceMidnight(); }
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
