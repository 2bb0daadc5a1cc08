// frmGZ on Qt: a modal dialog with the vertical speed scroll bar.
#pragma once

class QWidget;

namespace kelda::qt {

// Shows the dialog over `owner` with the scroll bar at `value` (1 … 500) and
// returns the scroll bar's value when OK is pressed.
int RunGameSpeedDialog(QWidget* owner, int value);

}  // namespace kelda::qt
