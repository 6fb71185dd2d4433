/*
 * Arms the guard on creation and shoots on sight; the stop, delayed 0.5 s after a loss or the
 * player's death, searches the spot stored at the sighting, or guards once the game is over.
 */
#include "game/enemies/EnemyShooter.h"

void EnemyShooter::Awake() {
    BaseEnemy::Awake();
    ArmWithRifle();
}

void EnemyShooter::OnPlayerDetected() {
    isPlayerDetected = true;
    SetBehavior(EnemyBehaviors::Shooting);
    lastSpottedPlayerPos = PlayerPosition();
    stopShootingTween.Kill();
}

void EnemyShooter::OnPlayerUndetected() {
    isPlayerDetected = false;
    RescheduleStop(stopShootingTween, [this] { StopShooting(); });
}

void EnemyShooter::OnPlayerDead() {
    BaseEnemy::OnPlayerDead();
    RescheduleStop(stopShootingTween, [this] { StopShooting(); });
}

void EnemyShooter::StopShooting() { SearchOr(EnemyBehaviors::Guard, lastSpottedPlayerPos); }
