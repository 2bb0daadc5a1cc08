// Placeholder until the About dialog lands.
#include "platform/qt/AboutDialog.h"

namespace kelda::qt {

void RunAboutDialog(QWidget*, AboutDialogEvents&, const QImage&) {}

}  // namespace kelda::qt
