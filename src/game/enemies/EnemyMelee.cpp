/*
 * Each sighting stores the player's position and cancels the pending stop; after a loss or the
 * player's death the delayed stop searches that spot, or patrols once the game is over.
 */
#include "game/enemies/EnemyMelee.h"

void EnemyMelee::OnPlayerDetected() {
    isPlayerDetected = true;
    SetBehavior(EnemyBehaviors::MeleeAttacking);
    lastSpottedPlayerPos = PlayerPosition();
    stopAttackingTween.Kill();
}

void EnemyMelee::OnPlayerUndetected() {
    isPlayerDetected = false;
    RescheduleStop(stopAttackingTween, [this] { StopAttacking(); });
}

void EnemyMelee::OnPlayerDead() {
    BaseEnemy::OnPlayerDead();
    RescheduleStop(stopAttackingTween, [this] { StopAttacking(); });
}

void EnemyMelee::StopAttacking() { SearchOr(EnemyBehaviors::Patroling, lastSpottedPlayerPos); }
