#pragma once
#include "engine/core/Tween.h"
#include "game/enemies/BaseEnemy.h"

// Shoots from its post at the player it sees and goes back to guarding it.
class EnemyGuardSniper final : public BaseEnemy {
    VELMORA_COMPONENT(EnemyGuardSniper)
protected:
    void Awake() override;
    void OnPlayerDetected() override;
    void OnPlayerUndetected() override;
    void OnPlayerDead() override;

private:
    void StopShooting();

    Engine::Tween stopShootingTween;
};
