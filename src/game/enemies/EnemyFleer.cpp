#include "game/enemies/EnemyFleer.h"

void EnemyFleer::OnPlayerDetected() {
    isPlayerDetected = true;
    if (!activateFleeCd.IsElapsed()) return;
    activateFleeCd.Reset();
    SetBehavior(EnemyBehaviors::Fleeing);
}

// The flight goes on.
void EnemyFleer::OnPlayerUndetected() { isPlayerDetected = false; }
