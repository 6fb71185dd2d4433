/*
 * Seeing the player switches to shooting and cancels any pending stop; losing sight of the player,
 * or the player's death, schedules that stop, which ends in guarding without a search.
 */
#include "game/enemies/EnemyGuardSniper.h"

void EnemyGuardSniper::Awake() {
    BaseEnemy::Awake();
    ArmWithRifle();
}

void EnemyGuardSniper::OnPlayerDetected() {
    isPlayerDetected = true;
    SetBehavior(EnemyBehaviors::Shooting);
    stopShootingTween.Kill();
}

void EnemyGuardSniper::OnPlayerUndetected() {
    isPlayerDetected = false;
    RescheduleStop(stopShootingTween, [this] { StopShooting(); });
}

void EnemyGuardSniper::OnPlayerDead() {
    BaseEnemy::OnPlayerDead();
    RescheduleStop(stopShootingTween, [this] { StopShooting(); });
}

void EnemyGuardSniper::StopShooting() { SetBehavior(EnemyBehaviors::Guard); }
