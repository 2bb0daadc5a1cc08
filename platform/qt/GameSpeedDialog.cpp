// Placeholder until the game speed dialog lands: OK without moving.
#include "platform/qt/GameSpeedDialog.h"

namespace kelda::qt {

int RunGameSpeedDialog(QWidget*, int value) { return value; }

}  // namespace kelda::qt
