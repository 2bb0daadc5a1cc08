// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy dispatcher, once per tick: every active kind, then the hits
// between the players, then the fuel drop.
#include "enemies/Enemies.h"
#include "enemies/EnemyKinds.h"

namespace kelda {

void MoveEnemies(Game& g) {
    // Kinds 1 … 6 in turn; player 2's check sees what player 1's changed.
    for (const EnemyKind& kind : kKinds) {
        if (!EnemyActive(g.gs, kind)) continue;
        MoveEnemy(g, kind);
        CheckEnemy(g, kind, kPlayer1);
        CheckEnemy(g, kind, kPlayer2);
    }
    CheckPlayers(g);
    FuelDropCycle(g);
}

}  // namespace kelda
