// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's message boxes and input box on Qt widgets.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "platform/Platform.h"

class QInputDialog;
class QMessageBox;
class QWidget;

namespace kelda::qt {

// The game breaks lines with CR LF (or a lone CR); Qt breaks them with LF.
// Runs of more than 32 characters without a blank get invisible break
// chances (zero-width spaces), so that they wrap instead of being cut.
QString MessageBoxText(const std::string& text);

// A box with the game's text shown as plain text, always: what the players
// typed (a name such as "<b>ACE</b>") appears as typed. An empty title is
// the program's title "KELDA".
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const std::string& text,
                                            MessageButtons buttons, MessageIcon icon,
                                            const std::string& title);
// Runs the box modally: vbOK, vbYes or vbNo. A Yes/No box closed in any
// other way counts as No.
int RunMessageBox(QMessageBox& box);

// The input box: the program's title, the prompt (wrapped, so a long one
// cannot make the box wider than the screen), an empty entry field.
std::unique_ptr<QInputDialog> MakeInputBox(QWidget* owner, const std::string& prompt);
// Runs the box modally: what was typed on OK, the empty text on Cancel.
std::string RunInputBox(QInputDialog& box);

// Whether anybody can watch a box: not so in offscreen runs (tests,
// benchmarks), where a box shown would wait for ever.
bool HasDisplay();

}  // namespace kelda::qt
