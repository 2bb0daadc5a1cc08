// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Controls…: each player's five keys, each changed by a click on it and a
// press of the new key. A change takes effect at once.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <array>
#include <optional>

#include "platform/desktop/input/KeyBindings.h"

class QLabel;
class QKeyEvent;

namespace kelda::qt {

// A game key's button: shows the key, and once clicked takes the next key
// pressed, whatever it is (Tab, Esc and Enter too), in place of moving the
// focus or closing the dialog; Ctrl, Shift and Alt alone once let go.
class KeyButton : public QPushButton {
    Q_OBJECT
public:
    explicit KeyButton(QWidget* parent) : QPushButton(parent) {}
    void SetWaiting(bool waiting) {
        waiting_ = waiting;
        modifier_.reset();
    }
    bool Waiting() const { return waiting_; }

signals:
    void KeyChosen(kelda::qt::PhysicalKey key);

protected:
    bool event(QEvent* event) override;

private:
    bool waiting_ = false;
    std::optional<PhysicalKey> modifier_;  // down, and nothing else since
};

class ControlsDialog : public QDialog {
    Q_OBJECT
public:
    ControlsDialog(QWidget* owner, KeyBindings& bindings);

    KeyButton* Button(int slot) const { return buttons_.at(static_cast<std::size_t>(slot)); }
    QLabel* Message() const { return message_; }
    QPushButton* ResetButton() const { return reset_; }

signals:
    // The map changed: to be kept.
    void Changed();

private:
    void Wait(int slot);
    void Choose(int slot, const PhysicalKey& key);
    void Reset();
    void ShowKeys();

    KeyBindings& bindings_;
    std::array<KeyButton*, KeyBindings::kCount> buttons_{};
    QLabel* message_;
    QPushButton* reset_;
    int waiting_ = -1;
};

}  // namespace kelda::qt
