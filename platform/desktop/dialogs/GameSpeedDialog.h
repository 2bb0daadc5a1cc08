// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// frmGZ on Qt: a modal dialog with the vertical speed scroll bar.
#pragma once

#include <QDialog>

class QCloseEvent;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace kelda::qt {

// The scroll bar runs from 1 ms at the top ("Max" speed) to 500 ms at the
// bottom ("Min"); OK is the only way out.
class GameSpeedDialog : public QDialog {
    Q_OBJECT
public:
    GameSpeedDialog(QWidget* owner, int value);

    int value() const;
    QScrollBar* VScroll1() const { return VScroll1_; }
    QPushButton* Command1() const { return Command1_; }
    QLabel* Label2() const { return Label2_; }
    QLabel* Label3() const { return Label3_; }

public slots:
    void reject() override;  // Esc must not close the dialog

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QScrollBar* VScroll1_;
    QPushButton* Command1_;
    QLabel* Label2_;
    QLabel* Label3_;
};

// Shows the dialog over `owner` with the scroll bar at `value` (1 … 500) and
// returns the scroll bar's value when OK is pressed.
int RunGameSpeedDialog(QWidget* owner, int value);

}  // namespace kelda::qt
