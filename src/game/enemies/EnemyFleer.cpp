#include "game/enemies/EnemyFleer.h"

// A stamp of 0 would hold the first flight back while the clock is below 2 s (a level entered
// straight after start): the first sighting always starts one.
void EnemyFleer::Awake() {
    BaseEnemy::Awake();
    activateFleeCd.CompleteCooldown();
}

void EnemyFleer::OnPlayerDetected() {
    isPlayerDetected = true;
    if (!activateFleeCd.IsElapsed()) return;
    activateFleeCd.Reset();
    SetBehavior(EnemyBehaviors::Fleeing);
}

// The flight goes on.
void EnemyFleer::OnPlayerUndetected() { isPlayerDetected = false; }
