// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// frmAbout on Qt.
#pragma once

#include <QDialog>

#include "platform/Platform.h"

class QImage;
class QLabel;
class QPushButton;

namespace kelda::qt {

// Shows the About dialog modally over `owner`; `icon` is the player plane's
// nose-right image. System Info clicks go to `events`.
void RunAboutDialog(QWidget* owner, AboutDialogEvents& events, const QImage& icon);

// The About dialog itself, laid out in the design's twips at 15 a pixel.
// Its controls carry their design names as object names.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(QWidget* owner, AboutDialogEvents& events, const QImage& icon);

    // Esc presses OK, the cancel button: there is one way out of the box.
    void reject() override;

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
    QLabel* Label1;
    QLabel* lblWebsite;
    QLabel* lblEMail;
};

}  // namespace kelda::qt
