// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogs/GameSpeedDialog.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include "storage/GameSpeed.h"

namespace kelda::qt {

namespace {

// The dialog was laid out in twips; 15 twips make one pixel.
constexpr int Px(int twips) { return twips / 15; }

QRect TwipRect(int x, int y, int width, int height) {
    return QRect(Px(x), Px(y), Px(width), Px(height));
}

QLabel* SpeedEndLabel(QWidget* parent, const QString& text, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

GameSpeedDialog::GameSpeedDialog(QWidget* owner, int value)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Game Speed Options"));
    setFixedSize(Px(1995), Px(3195));

    auto* Label1 = new QLabel(QStringLiteral("Game Speed:"), this);
    Label1->setGeometry(TwipRect(120, 120, 1815, 255));

    Label2_ = SpeedEndLabel(this, QStringLiteral("Max"), Qt::red);
    Label2_->setGeometry(TwipRect(720, 480, 1215, 255));

    VScroll1_ = new QScrollBar(Qt::Vertical, this);
    VScroll1_->setRange(kGameSpeedMin, kGameSpeedMax);
    VScroll1_->setSingleStep(1);
    VScroll1_->setPageStep(4);
    VScroll1_->setValue(value);  // a value out of range lands on the nearer end
    VScroll1_->setGeometry(TwipRect(120, 720, 1815, 1695));

    Label3_ = SpeedEndLabel(this, QStringLiteral("Min"), Qt::blue);
    Label3_->setGeometry(TwipRect(720, 2400, 1215, 255));

    Command1_ = new QPushButton(QStringLiteral("OK"), this);
    Command1_->setGeometry(TwipRect(240, 2760, 1575, 375));
    Command1_->setDefault(true);
    connect(Command1_, &QPushButton::clicked, this, &QDialog::accept);

    VScroll1_->setFocus();
}

int GameSpeedDialog::value() const { return VScroll1_->value(); }

void GameSpeedDialog::reject() {}

void GameSpeedDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

int RunGameSpeedDialog(QWidget* owner, int value) {
    // On the heap behind a guard: the owner may go away while the dialog's
    // own event loop runs (the game can end from a tick meanwhile).
    QPointer<GameSpeedDialog> dialog = new GameSpeedDialog(owner, value);
    dialog->exec();  // modal; Qt centres it over the owner
    if (!dialog) return value;
    int chosen = dialog->value();
    delete dialog;
    return chosen;
}

}  // namespace kelda::qt
