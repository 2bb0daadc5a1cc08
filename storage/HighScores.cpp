// Placeholder until the high-score table lands.
#include "storage/HighScores.h"

namespace kelda {

void CheckHighScores(Game&) {}
void mnuHS_Click(Game&) {}
void mnuClear_Click(Game&) {}

}  // namespace kelda
