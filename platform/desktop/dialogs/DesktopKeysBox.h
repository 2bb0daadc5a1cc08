// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Options > Desktop Keys: the keys the window itself knows and what the
// pads do, beside the game's own flying and fire keys (Help > KeyBrings).
#pragma once

class QMessageBox;
class QWidget;

namespace kelda::qt {

// Opens the box over `owner` without waiting for it: the game goes on
// behind it as behind an open menu. It goes when closed.
QMessageBox* OpenDesktopKeysBox(QWidget* owner);

}  // namespace kelda::qt
