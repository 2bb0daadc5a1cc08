// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Options menu: the desktop's own comforts, none of which reaches the
// game. It shows the choices it is told of and reports the player's; who
// owns the window applies and keeps them.
#pragma once

#include <QObject>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;

namespace kelda::qt {

class OptionsMenu : public QObject {
    Q_OBJECT
public:
    // Levels run from 0 (Off) to kFullLevel (100 %) in tenths.
    static constexpr int kFullLevel = 10;

    // Fills `menu`, which it does not own.
    explicit OptionsMenu(QMenu* menu);

    // What the menu shows; none of these reports a choice.
    void ShowFullscreen(bool on);
    void ShowScale(int scale);
    // The Scale submenu offers 1× up to `largest`.
    void OfferScalesUpTo(int largest);
    void ShowMuted(bool muted);
    void ShowMusicLevel(int level);
    void ShowEffectsLevel(int level);
    void ShowPauseOnFocusLoss(bool on);

    QMenu* Menu() const { return menu_; }
    QMenu* ScaleMenu() const { return scaleMenu_; }
    QAction* FullscreenAction() const { return fullscreen_; }
    QAction* MuteAction() const { return mute_; }
    QAction* PauseOnFocusLossAction() const { return pauseOnFocusLoss_; }
    // Opens the dialog where the players choose their keys (F12); its owner connects it.
    QAction* ControlsAction() const { return controls_; }
    QAction* DesktopKeysAction() const { return desktopKeys_; }
    QAction* ScaleAction(int scale) const { return scales_.at(std::size_t(scale - 1)); }
    QAction* MusicLevelAction(int level) const { return musicLevels_.at(std::size_t(level)); }
    QAction* EffectsLevelAction(int level) const { return effectsLevels_.at(std::size_t(level)); }

signals:
    void FullscreenChosen(bool on);
    // Also sent when the Scale submenu is about to open, so that it offers
    // what fits the screen the window is on now.
    void ScaleMenuOpening();
    void ScaleChosen(int scale);
    void MuteChosen(bool muted);
    void MusicLevelChosen(int level);
    void EffectsLevelChosen(int level);
    void PauseOnFocusLossChosen(bool on);
    void DesktopKeysChosen();

private:
    // A submenu of Off, 10 % … 100 %, one of them checked.
    std::vector<QAction*> AddLevels(const char* title, void (OptionsMenu::*chosen)(int));

    QMenu* menu_;
    QMenu* scaleMenu_ = nullptr;
    QAction* fullscreen_ = nullptr;
    QAction* mute_ = nullptr;
    QAction* pauseOnFocusLoss_ = nullptr;
    QAction* controls_ = nullptr;
    QAction* desktopKeys_ = nullptr;
    std::vector<QAction*> scales_;
    std::vector<QAction*> musicLevels_;
    std::vector<QAction*> effectsLevels_;
};

}  // namespace kelda::qt
