// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogs/DesktopKeysBox.h"

#include <QMessageBox>

namespace kelda::qt {

namespace {
// Builds the help box for the window's own keys: kRows becomes an HTML table with kPads as a
// paragraph below it, and the box opens without blocking the caller. Both strings of a row enter
// the rich text unescaped, so they must be written as HTML, with an entity for a greater-than
// sign, and they are read as Latin-1.
struct KeyRow {
    const char* keys;
    const char* does;
};

// The volume keys go by their place: the text names them as a US keyboard prints them.
constexpr KeyRow kRows[] = {
    {"F5", "New game (Game &gt; New Game)"},
    {"F2", "Pause and resume (Game &gt; Pause)"},
    {"F11", "30 lives for both players"},
    {"F12", "Choose the players' keys (Options &gt; Controls)"},
    {"Esc", "Ends the program"},
    {"M", "All sound off and on"},
    {"Alt+Enter", "Fullscreen on and off"},
    {"[ &nbsp; ]", "Music quieter, louder (the two keys right of P)"},
    {"- &nbsp; =", "Effects quieter, louder (the two keys left of Backspace)"},
};

constexpr const char* kPads =
    "Gamepads: the first pad flies player 1, the second player 2. The D-pad or the left stick "
    "flies, the south button (A on most pads) or the right shoulder fires, and Start pauses and "
    "resumes as F2 does. In a message box the D-pad moves between the buttons and the south button "
    "presses the one chosen.";
}  // namespace

QMessageBox* OpenDesktopKeysBox(QWidget* owner) {
    QString table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const KeyRow& row : kRows)
        table += QStringLiteral("<tr><td style=\"padding-right: 12px\"><b>%1</b></td><td>%2</td></tr>")
                     .arg(QString::fromLatin1(row.keys), QString::fromLatin1(row.does));
    table += QStringLiteral("</table><p>%1</p>").arg(QString::fromLatin1(kPads));

    auto* box = new QMessageBox(owner);
    // open() below returns at once and nothing here waits to free the box, so it deletes itself on
    // closing. The returned pointer dangles from then on.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("Desktop Keys"));
    box->setTextFormat(Qt::RichText);
    box->setText(table);
    box->setStandardButtons(QMessageBox::Ok);
    box->setWindowModality(Qt::WindowModal);
    box->open();
    return box;
}

}  // namespace kelda::qt
