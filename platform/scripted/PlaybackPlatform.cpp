// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/scripted/PlaybackPlatform.h"

#include "platform/services/ShortPath.h"

namespace kelda {

// platform_ is the desktop's bundle with six roles replaced, and it points back into this object,
// so the object must outlive every use of it and cannot be copied. Members are built in the order
// of their declaration: answers_ comes before platform_, whose initializer already asks it for its
// registry.
PlaybackPlatform::PlaybackPlatform(const Platform& desktop)
    : ForwardingScreen(desktop.Screen()),
      ForwardingMedia(desktop.Media()),
      ForwardingSystem(desktop.System()),
      desktop_(desktop),
      platform_(desktop.With(static_cast<ScreenService&>(*this))
                    .With(static_cast<DialogService&>(*this))
                    .With(static_cast<MediaService&>(*this))
                    .With(static_cast<StoreService&>(answers_))
                    .With(static_cast<SystemService&>(*this))
                    .With(answers_.Services().Registry())) {}

void PlaybackPlatform::Apply(const Directive& setup) {
    ApplySetup(answers_, setup);
    // The name is also kept here because pictures, sounds and short paths go to the desktop, and
    // these calls must check it before they do.
    if (setup.kind == DirectiveKind::Missing) missing_.insert(setup.text);
}

// A path in the game's folder whose file the recording says was missing.
bool PlaybackPlatform::Missing(const std::string& path) {
    std::string folder = desktop_.AppFolder();
    // The part after the folder keeps its backslash: with folder "C:\K", the path "C:\K\FIRE.WAV"
    // is looked up as "\FIRE.WAV". The size test comes first, so that the folder itself never
    // matches.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           missing_.count(path.substr(folder.size())) != 0;
}

template <typename Call>
auto PlaybackPlatform::Answered(Call call) -> decltype(call()) {
    // Turns a ScenarioError into the end of the program with status 2, after telling the handler
    // if one is set. Returning call() directly also works for a call without a result, as for the
    // About dialog.
    try {
        return call();
    } catch (const ScenarioError& fault) {
        if (fault_) fault_(fault);
        throw ProgramEnded{2};
    }
}

void PlaybackPlatform::LoadPictureFile(PictureTarget target, const std::string& path) {
    if (Missing(path)) throw ProgramEnded{1};
    desktop_.LoadPictureFile(target, path);
}

void PlaybackPlatform::Show(const AnsweredBox& box) {
    // Without a viewer set the box counts as seen and the game goes on. A viewer that returns
    // false ends the game with status 0.
    if (show_ && !show_(box)) throw ProgramEnded{0};
}

int PlaybackPlatform::ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                                  const std::string& title) {
    // The answer is taken before the box is shown, so an answer that does not fit ends the game
    // without showing it.
    int answer = Answered([&] { return answers_.ShowMessage(text, buttons, icon, title); });
    Show(AnsweredBox{title, text, buttons, icon, false, ""});
    return answer;
}

std::string PlaybackPlatform::AskText(const std::string& prompt) {
    std::string typed = Answered([&] { return answers_.AskText(prompt); });
    Show(AnsweredBox{"", prompt, MessageButtons::OK, MessageIcon::None, true, typed});
    return typed;
}

int PlaybackPlatform::ShowGameSpeedDialog(int value) {
    // Answered from the recording without a call to Show, so the viewer is not shown this dialog;
    // the About dialog is handled alike.
    return Answered([&] { return answers_.ShowGameSpeedDialog(value); });
}

void PlaybackPlatform::ShowAboutDialog(AboutDialogEvents& events) {
    Answered([&] { answers_.ShowAboutDialog(events); });
}

void PlaybackPlatform::sndPlaySoundA(const std::string& path, unsigned flags) {
    if (!Missing(path)) desktop_.sndPlaySoundA(path, flags);
}

int PlaybackPlatform::GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) {
    if (Missing(longPath)) return CopyShortPath(longPath, false, buffer, bufferSize);
    return desktop_.GetShortPathNameA(longPath, buffer, bufferSize);
}

bool PlaybackPlatform::FileExists(const std::string& path) {
    // Recorded absence has to be tested first, because the folder test below answers true for the
    // game's own paths without looking at the disk.
    if (Missing(path)) return false;
    std::string folder = desktop_.AppFolder();
    // The game's own files are there unless the recording said otherwise.
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '\\')
        return true;
    // Outside the game's folder only the recording answers; the desktop's disk is not asked.
    return answers_.FileExists(path);
}

}  // namespace kelda
