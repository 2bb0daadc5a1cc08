// frmAbout on Qt.
#pragma once

#include "platform/Platform.h"

class QWidget;
class QImage;

namespace kelda::qt {

// Shows the About dialog modally over `owner`; `icon` is the player plane's
// nose-right image. System Info clicks go to `events`.
void RunAboutDialog(QWidget* owner, AboutDialogEvents& events, const QImage& icon);

}  // namespace kelda::qt
