// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogs/ControlsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/desktop/input/KeyNames.h"

namespace kelda::qt {

namespace {
// Lets the players change their keys, writing an accepted key straight into the caller's
// KeyBindings. A click leads to Wait, which marks one slot as waiting; that slot's button then
// takes the key events itself and emits KeyChosen, and Choose asks the bindings whether the key
// will do. waiting_ holds the listening slot or -1. ShowKeys copies that state and the key names
// onto the buttons, so it has to run after a change to either.
constexpr int kPerPlayer = KeyBindings::kCount / 2;
}  // namespace

namespace {
bool IsModifier(int qtKey) {
    return qtKey == Qt::Key_Control || qtKey == Qt::Key_Shift || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta ||
           qtKey == Qt::Key_AltGr;
}
}  // namespace

bool KeyButton::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (!waiting_ || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return QPushButton::event(event);
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary KeyPress instead of
    // firing a shortcut with it.
    event->accept();
    auto* key = static_cast<QKeyEvent*>(event);
    // The override only announces the KeyPress that follows, and repeats come from a key still
    // held, so neither may count as a choice.
    if (key->isAutoRepeat() || type == QEvent::ShortcutOverride) return true;
    const PhysicalKey pressed{key->nativeScanCode(), key->key()};
    // Ctrl, Shift or Alt goes once it is let go with no other key between,
    // so that Alt+Enter is seen as what it is.
    if (type == QEvent::KeyPress && IsModifier(pressed.qtKey)) {
        modifier_ = pressed;
    } else if (type == QEvent::KeyPress || (modifier_ && *modifier_ == pressed)) {
        // With Alt+Enter, Enter's press clears the kept Alt and is emitted, so Alt's later release
        // matches nothing. Alt pressed and let go alone matches here and is emitted itself. The
        // release of a key that went down before the wait began has no effect.
        modifier_.reset();
        emit KeyChosen(pressed);
    }
    return true;
}

ControlsDialog::ControlsDialog(QWidget* owner, KeyBindings& bindings)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), bindings_(bindings) {
    setWindowTitle(QStringLiteral("Controls"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("<b>Player 1</b>")), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("<b>Player 2</b>")), 0, 2, Qt::AlignHCenter);
    for (int slot = 0; slot < KeyBindings::kCount; ++slot) {
        const GameKey& game = KeyBindings::GameKeys().at(static_cast<std::size_t>(slot));
        // Slots half the table apart share a row under the headings: with five keys a player,
        // slots 2 and 7 both land in row 3.
        const int row = 1 + slot % kPerPlayer;
        if (game.player == 1) grid->addWidget(new QLabel(QString::fromLatin1(game.action)), row, 0);
        auto* button = new KeyButton(this);
        button->setMinimumWidth(120);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // click one.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, slot] { Wait(slot); });
        connect(button, &KeyButton::KeyChosen, this, [this, slot](PhysicalKey key) { Choose(slot, key); });
        buttons_.at(static_cast<std::size_t>(slot)) = button;
        grid->addWidget(button, row, game.player);
    }
    message_ = new QLabel(QStringLiteral("Click a key, then press the new one."));
    message_->setWordWrap(true);

    auto* box = new QDialogButtonBox(QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Close);
    reset_ = box->button(QDialogButtonBox::RestoreDefaults);
    reset_->setText(QStringLiteral("Reset"));
    reset_->setAutoDefault(false);
    connect(reset_, &QPushButton::clicked, this, &ControlsDialog::Reset);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The dialog follows its layout's size hint, so it adapts when key names or messages change
    // length.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addWidget(message_);
    layout->addWidget(box);
    ShowKeys();
}

void ControlsDialog::ShowKeys() {
    for (int slot = 0; slot < KeyBindings::kCount; ++slot) {
        KeyButton* button = Button(slot);
        button->SetWaiting(slot == waiting_);
        button->setText(slot == waiting_ ? QStringLiteral("Press a key…") : KeyName(bindings_.Key(slot)));
    }
}

void ControlsDialog::Wait(int slot) {
    // A second click on the waiting key leaves it as it is.
    waiting_ = waiting_ == slot ? -1 : slot;
    if (waiting_ >= 0) {
        const GameKey& game = KeyBindings::GameKeys().at(static_cast<std::size_t>(slot));
        message_->setText(QStringLiteral("Player %1's %2: press the new key.")
                              .arg(game.player)
                              .arg(QLatin1String(game.action)));
        // Key events go to the widget with the focus, so the waiting button must have it.
        Button(slot)->setFocus();
    } else {
        message_->setText(QStringLiteral("Click a key, then press the new one."));
    }
    ShowKeys();
}

void ControlsDialog::Choose(int slot, const PhysicalKey& key) {
    if (const QString why = bindings_.Refusal(slot, key); !why.isEmpty()) {
        message_->setText(QStringLiteral("%1 cannot be used. %2.").arg(KeyName(key), why));
        return;  // still waiting for a key that can
    }
    waiting_ = -1;
    bindings_.Set(slot, key);
    const GameKey& game = KeyBindings::GameKeys().at(static_cast<std::size_t>(slot));
    message_->setText(
        QStringLiteral("Player %1's %2 is now %3.").arg(game.player).arg(QLatin1String(game.action), KeyName(key)));
    ShowKeys();
    // Sent last, so that listeners find the new map in place and the buttons already up to date.
    emit Changed();
}

void ControlsDialog::Reset() {
    // Also ends a wait in progress; otherwise the next key pressed would still be taken for that
    // slot.
    waiting_ = -1;
    bindings_.Reset();
    message_->setText(QStringLiteral("The keys are back as they came."));
    ShowKeys();
    emit Changed();
}

}  // namespace kelda::qt
