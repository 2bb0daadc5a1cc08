// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/DesktopOptions.h"

#include <QAction>
#include <algorithm>
#include <charconv>
#include <string>

#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/app/Session.h"
#include "platform/desktop/dialogs/DesktopKeysBox.h"
#include "platform/desktop/logic/ErrorLine.h"
#include "platform/desktop/window/FittingScale.h"
#include "platform/desktop/window/MainWindow.h"
#include "platform/desktop/window/OptionsMenu.h"
#include "platform/desktop/window/PlayfieldWidget.h"

namespace kelda::qt {

namespace {
// Applies the desktop's choices to the window, the sound and the Options menu, and stores the
// changes made to them. At start the constructor reads the stored numbers, lays the launch options
// over them and shows the result without storing anything. From then on menu signals and volume
// keys lead to the setters, which put a value into effect, show it in the menu and pass it to
// Keep. The names below identify entries in the settings store, so renaming one loses the value
// kept under it.
constexpr const char* kMuteKey = "Mute";
constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kEffectsKey = "EffectsVolume";
constexpr const char* kScaleKey = "Scale";
constexpr const char* kFullscreenKey = "Fullscreen";
constexpr const char* kPauseOnFocusLossKey = "PauseOnFocusLoss";
constexpr int kFull = OptionsMenu::kFullLevel;
}  // namespace

// The values go straight to the window, sound and menu, not through the setters, because those
// would store a launch option or a reduced scale as the player's choice.
DesktopOptions::DesktopOptions(QtPlatform& platform, MainWindow& window, const LaunchOptions& launch,
                               Session& session)
    : platform_(platform), window_(window), session_(session) {
    OptionsMenu& menu = window_.Options();
    // A scale that does not fit this screen, asked for or kept, gives way to
    // the largest that does: the window's edges and the players' planes
    // would be off it. Only the one asked for is told of.
    const int fits = window_.LargestScaleThatFits();
    // With room for 4, a kept 6 becomes 4 silently; --scale 8 becomes 4 with a message, and
    // --scale 3 wins over whatever is kept.
    int scale = std::min(ReadNumber(kScaleKey, 1, kLargestScale, 1), fits);
    if (launch.scale > fits)
        ReportError("--scale " + std::to_string(launch.scale) + " does not fit this screen; using " +
                    std::to_string(fits));
    if (launch.scale > 0) scale = std::min(launch.scale, fits);
    window_.SetScale(scale);
    menu.ShowScale(scale);
    // The flag can only turn fullscreen on, never override a kept 1. The window is not switched
    // here: the state is remembered for Fullscreen() and shown in the menu.
    fullscreen_ = launch.fullscreen || ReadNumber(kFullscreenKey, 0, 1, 0) == 1;
    menu.ShowFullscreen(fullscreen_);
    const bool muted = launch.mute || ReadNumber(kMuteKey, 0, 1, 0) == 1;
    platform_.Sound().SetMuted(muted);
    menu.ShowMuted(muted);
    const int music = ReadNumber(kMusicKey, 0, kFull, kFull);
    platform_.Sound().SetMusicLevel(music);
    menu.ShowMusicLevel(music);
    const int effects = ReadNumber(kEffectsKey, 0, kFull, kFull);
    platform_.Sound().SetEffectsLevel(effects);
    menu.ShowEffectsLevel(effects);
    pauseOnFocusLoss_ = ReadNumber(kPauseOnFocusLossKey, 0, 1, 1) == 1;
    menu.ShowPauseOnFocusLoss(pauseOnFocusLoss_);

    // Connecting after the values are shown means that no signal raised by showing them can reach
    // a setter and be stored. The menu is the context object, so the connections end with it and
    // not with this object, which must therefore outlive the menu's last signal.
    QObject::connect(&menu, &OptionsMenu::FullscreenChosen, &menu, [this](bool on) { SetFullscreen(on); });
    // The largest fitting scale is worked out anew at each opening, as it may have changed since
    // the start.
    QObject::connect(&menu, &OptionsMenu::ScaleMenuOpening, &menu,
                     [this] { window_.Options().OfferScalesUpTo(window_.LargestScaleThatFits()); });
    QObject::connect(&menu, &OptionsMenu::ScaleChosen, &menu, [this](int s) { SetScale(s); });
    QObject::connect(&menu, &OptionsMenu::MuteChosen, &menu, [this](bool on) { SetMuted(on); });
    QObject::connect(&menu, &OptionsMenu::MusicLevelChosen, &menu, [this](int level) { SetMusicLevel(level); });
    QObject::connect(&menu, &OptionsMenu::EffectsLevelChosen, &menu, [this](int level) { SetEffectsLevel(level); });
    QObject::connect(&menu, &OptionsMenu::PauseOnFocusLossChosen, &menu,
                     [this](bool on) { SetPauseOnFocusLoss(on); });
    QObject::connect(&menu, &OptionsMenu::DesktopKeysChosen, &menu, [this] { OpenDesktopKeysBox(&window_); });
    QObject::connect(window_.PlayfieldWidget(), &Playfield::VolumeKeyPressed, &menu,
                     [this](VolumeKey key) { StepVolume(key); });
}

// Reads a whole number from the desktop's section. A value out of range gives the fallback and is
// not moved to the nearest bound: a scale above kLargestScale reads as 1.
int DesktopOptions::ReadNumber(const char* key, int lowest, int highest, int fallback) {
    const std::string text = platform_.ReadSetting(kSettingsApp, kDesktopSection, key, "");
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // An absent entry is read as empty text and fails with an error code. Comparing with the end
    // refuses trailing characters, so "5x" is not taken as 5.
    if (error != std::errc() || at != end || value < lowest || value > highest) return fallback;
    return value;
}

// Commits after every single change, so a choice does not wait for the program's end to be
// written.
void DesktopOptions::Keep(const char* key, int value) {
    session_.KeepSetting(key, std::to_string(value));
    platform_.CommitSettings();
}

void DesktopOptions::SetFullscreen(bool on) {
    fullscreen_ = on;
    window_.SetFullscreen(on);
    window_.Options().ShowFullscreen(on);
    Keep(kFullscreenKey, on ? 1 : 0);
}

void DesktopOptions::SetScale(int scale) {
    // The bound is the fixed largest scale, not what fits the screen; the menu limits its offer
    // separately.
    scale = std::clamp(scale, 1, kLargestScale);
    window_.SetScale(scale);
    window_.Options().ShowScale(scale);
    Keep(kScaleKey, scale);
}

void DesktopOptions::SetMuted(bool muted) {
    platform_.Sound().SetMuted(muted);
    window_.Options().ShowMuted(muted);
    Keep(kMuteKey, muted ? 1 : 0);
}

void DesktopOptions::SetMusicLevel(int level) {
    // Clamping first gives the sound, the menu and the store the same number, and lets StepVolume
    // pass a level one beyond either end.
    level = std::clamp(level, 0, kFull);
    platform_.Sound().SetMusicLevel(level);
    window_.Options().ShowMusicLevel(level);
    Keep(kMusicKey, level);
}

void DesktopOptions::SetEffectsLevel(int level) {
    level = std::clamp(level, 0, kFull);
    platform_.Sound().SetEffectsLevel(level);
    window_.Options().ShowEffectsLevel(level);
    Keep(kEffectsKey, level);
}

void DesktopOptions::SetPauseOnFocusLoss(bool on) {
    pauseOnFocusLoss_ = on;
    window_.Options().ShowPauseOnFocusLoss(on);
    Keep(kPauseOnFocusLossKey, on ? 1 : 0);
}

// Steps from the level the sound holds now. At level 0 a step down asks for -1, which the setter
// turns back into 0.
void DesktopOptions::StepVolume(VolumeKey key) {
    const int music = platform_.Sound().MusicLevel(), effects = platform_.Sound().EffectsLevel();
    switch (key) {
        case VolumeKey::MusicDown: SetMusicLevel(music - 1); break;
        case VolumeKey::MusicUp: SetMusicLevel(music + 1); break;
        case VolumeKey::EffectsDown: SetEffectsLevel(effects - 1); break;
        case VolumeKey::EffectsUp: SetEffectsLevel(effects + 1); break;
        case VolumeKey::None: break;
    }
}

}  // namespace kelda::qt
