// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogs/AboutDialog.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace kelda::qt {

namespace {

// The design is in twips, 15 to a pixel.
constexpr int Px(int twips) { return twips / 15; }
QRect Twips(int x, int y, int width, int height) { return QRect(Px(x), Px(y), Px(width), Px(height)); }

const QColor kRuleGrey(128, 128, 128);
const QColor kWebsiteGreen(0, 128, 0);

// The dialog's own font, and the web-site address's: 8.25 pt sans serif.
QFont DialogFont() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(place);
    return label;
}

// A one-colour strip: the rules are plain lines, not frames of the style.
void MakeRule(QWidget* parent, const char* name, const QColor& colour, const QRect& place) {
    auto* rule = new QWidget(parent);
    rule->setObjectName(QLatin1String(name));
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, colour);
    rule->setPalette(palette);
    rule->setAutoFillBackground(true);
    rule->setGeometry(place);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

}  // namespace

frmAbout::frmAbout(QWidget* owner, AboutDialogEvents& events, const QImage& icon)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Kelda"));
    setFont(DialogFont());
    setFixedSize(Px(5730), Px(3090));

    // The picture box sizes itself to its picture inside a two-pixel sunken border.
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setTextFormat(Qt::PlainText);
    picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picIcon->setLineWidth(2);
    picIcon->setPixmap(QPixmap::fromImage(icon));
    picIcon->setGeometry(Px(4200), Px(120), icon.width() + 2 * picIcon->frameWidth(),
                         icon.height() + 2 * picIcon->frameWidth());

    lblTitle = MakeLabel(this, "lblTitle", QStringLiteral("KELDA version 1.0 release"), Twips(1050, 240, 3885, 480));
    QFont titleFont = font();
    titleFont.setPointSizeF(11);
    lblTitle->setFont(titleFont);
    QPalette black = lblTitle->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblTitle->setPalette(black);

    lblVersion = MakeLabel(this, "lblVersion", QStringLiteral("Made by the KELDA team"), Twips(1050, 780, 3885, 225));

    // The etched rule just below the credits line: grey over a two-pixel white line.
    const int etchedY = Px(780 + 225) + 3;
    MakeRule(this, "Line1(1)", kRuleGrey, QRect(Px(105), etchedY, Px(5520), 1));
    MakeRule(this, "Line1(0)", Qt::white, QRect(Px(105), etchedY + 1, Px(5520), 2));

    lblDisclaimer = MakeLabel(this, "lblDisclaimer",
                              QStringLiteral("KELDA is free software: you may share and change it under the terms "
                                             "of the GNU General Public License, version 3 or later."),
                              Twips(120, 1320, 3870, 705));
    lblDisclaimer->setPalette(black);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"), Twips(4200, 1320, 1260, 345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The access key S (Alt+S) comes with the ampersand.
    cmdSysInfo = MakeButton(this, "cmdSysInfo", QStringLiteral("&System Info..."), Twips(4200, 1800, 1245, 345));
    connect(cmdSysInfo, &QPushButton::clicked, this, [&events] { events.cmdSysInfo_Click(); });

    MakeRule(this, "Line1(2)", kRuleGrey, QRect(Px(105), Px(1800 + 345) + 8, Px(5520), 1));

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Web-site:"), Twips(1080, 2400, 855, 255));

    // Looks like a link and shows the pointing hand, but a click does nothing.
    lblWebsite = MakeLabel(this, "lblWebsite", QStringLiteral(KELDA_HOMEPAGE),
                           Twips(2040, 2400, 2535, 255));
    QFont websiteFont = DialogFont();
    websiteFont.setBold(true);
    websiteFont.setUnderline(true);
    lblWebsite->setFont(websiteFont);
    QPalette green = lblWebsite->palette();
    green.setColor(QPalette::WindowText, kWebsiteGreen);
    lblWebsite->setPalette(green);
    lblWebsite->setCursor(Qt::PointingHandCursor);
    lblWebsite->setTextInteractionFlags(Qt::NoTextInteraction);

    lblEMail = MakeLabel(this, "lblEMail", QStringLiteral("E-Mail:") + QString(10, QLatin1Char(' ')) +
                                               QStringLiteral(KELDA_MAINTAINER_EMAIL),
                         Twips(1080, 2760, 3495, 255));

    cmdOK->setFocus();
}

void frmAbout::reject() { cmdOK->click(); }

void RunAboutDialog(QWidget* owner, AboutDialogEvents& events, const QImage& icon) {
    // QDialog centres itself on its owner when shown; closing it unloads it.
    frmAbout dialog(owner, events, icon);
    dialog.exec();
}

}  // namespace kelda::qt
