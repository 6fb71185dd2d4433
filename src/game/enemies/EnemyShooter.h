#pragma once
#include "engine/core/Tween.h"
#include "game/enemies/BaseEnemy.h"

// Shoots the player it sees; having lost it, walks to where it first saw it and patrols from there.
class EnemyShooter final : public BaseEnemy {
    VELMORA_COMPONENT(EnemyShooter)
protected:
    void Awake() override;
    void OnPlayerDetected() override;
    void OnPlayerUndetected() override;
    void OnPlayerDead() override;

private:
    void StopShooting();

    Engine::Tween stopShootingTween;
    Engine::Vector3 lastSpottedPlayerPos{0, 0, 0};  // where it was when this guard spotted it
};
