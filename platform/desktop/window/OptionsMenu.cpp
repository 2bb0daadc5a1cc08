// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/window/OptionsMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <algorithm>

#include "platform/desktop/window/FittingScale.h"

namespace kelda::qt {

namespace {
// Checks one entry of an exclusive group, which unchecks the one before. An index outside the list
// is ignored and leaves the old mark standing.
void Check(const std::vector<QAction*>& actions, int index) {
    if (index >= 0 && std::size_t(index) < actions.size()) actions[std::size_t(index)]->setChecked(true);
}
}  // namespace

// A child of the menu, so it goes when the menu does. The choices are connected to triggered,
// which setChecked() does not emit: the Show methods can set marks without sending a choice back
// to the owner.
OptionsMenu::OptionsMenu(QMenu* menu) : QObject(menu), menu_(menu) {
    fullscreen_ = menu_->addAction(QStringLiteral("Fullscreen"));
    fullscreen_->setCheckable(true);
    // Return is the main key, Enter the one on the keypad.
    fullscreen_->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    connect(fullscreen_, &QAction::triggered, this, &OptionsMenu::FullscreenChosen);

    scaleMenu_ = menu_->addMenu(QStringLiteral("Scale"));
    // Exclusive by default, so one scale at most is checked.
    auto* scaleGroup = new QActionGroup(scaleMenu_);
    for (int scale = 1; scale <= kLargestScale; ++scale) {
        QAction* action = scaleMenu_->addAction(QStringLiteral("%1\u00d7").arg(scale));
        action->setCheckable(true);
        scaleGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, scale] { emit ScaleChosen(scale); });
        // Scale n lands at index n - 1, which ShowScale and OfferScalesUpTo rely on.
        scales_.push_back(action);
    }
    // Sent before the submenu appears, so a receiver called directly can still change which scales
    // it offers.
    connect(scaleMenu_, &QMenu::aboutToShow, this, &OptionsMenu::ScaleMenuOpening);
    menu_->addSeparator();

    mute_ = menu_->addAction(QStringLiteral("Mute"));
    mute_->setCheckable(true);
    mute_->setShortcut(QKeySequence(Qt::Key_M));
    connect(mute_, &QAction::triggered, this, &OptionsMenu::MuteChosen);
    musicLevels_ = AddLevels("Music Volume", &OptionsMenu::MusicLevelChosen);
    effectsLevels_ = AddLevels("Effects Volume", &OptionsMenu::EffectsLevelChosen);
    menu_->addSeparator();

    pauseOnFocusLoss_ = menu_->addAction(QStringLiteral("Pause When the Window Loses Focus"));
    pauseOnFocusLoss_->setCheckable(true);
    connect(pauseOnFocusLoss_, &QAction::triggered, this, &OptionsMenu::PauseOnFocusLossChosen);
    controls_ = menu_->addAction(QStringLiteral("Controls…"));
    controls_->setShortcut(QKeySequence(Qt::Key_F12));
    menu_->addSeparator();
    desktopKeys_ = menu_->addAction(QStringLiteral("Desktop Keys"));
    connect(desktopKeys_, &QAction::triggered, this, &OptionsMenu::DesktopKeysChosen);
}

// `chosen` is the signal to send, so both volume menus share this code. The result holds eleven
// actions, and an action's index is its level.
std::vector<QAction*> OptionsMenu::AddLevels(const char* title, void (OptionsMenu::*chosen)(int)) {
    QMenu* submenu = menu_->addMenu(QString::fromLatin1(title));
    auto* group = new QActionGroup(submenu);
    std::vector<QAction*> actions;
    for (int level = 0; level <= kFullLevel; ++level) {
        QAction* action =
            submenu->addAction(level == 0 ? QStringLiteral("Off") : QStringLiteral("%1 %").arg(level * 10));
        action->setCheckable(true);
        group->addAction(action);
        // The signal and level are captured by value, since the lambda runs long after the loop
        // has ended.
        connect(action, &QAction::triggered, this, [this, chosen, level] { emit(this->*chosen)(level); });
        actions.push_back(action);
    }
    return actions;
}

void OptionsMenu::ShowFullscreen(bool on) { fullscreen_->setChecked(on); }

// Scale 3 checks index 2; scale 0 becomes -1 and changes nothing.
void OptionsMenu::ShowScale(int scale) { Check(scales_, scale - 1); }

void OptionsMenu::OfferScalesUpTo(int largest) {
    // With `largest` 3, indices 0 to 2 stay visible; 0 or less still leaves 1×. Hiding an entry
    // does not uncheck it, so the current scale may be checked but out of sight.
    for (std::size_t i = 0; i < scales_.size(); ++i) scales_[i]->setVisible(int(i) < std::max(1, largest));
}

void OptionsMenu::ShowMuted(bool muted) { mute_->setChecked(muted); }

void OptionsMenu::ShowMusicLevel(int level) { Check(musicLevels_, level); }

void OptionsMenu::ShowEffectsLevel(int level) { Check(effectsLevels_, level); }

void OptionsMenu::ShowPauseOnFocusLoss(bool on) { pauseOnFocusLoss_->setChecked(on); }

}  // namespace kelda::qt
