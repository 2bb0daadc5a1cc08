// Placeholder until the enemy kinds land: the dispatcher does nothing.
#include "enemies/Enemies.h"

namespace kelda {

void MoveEnemies(Game&) {}

}  // namespace kelda
