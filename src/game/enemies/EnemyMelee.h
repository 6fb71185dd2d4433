#pragma once
#include "engine/core/Tween.h"
#include "game/enemies/BaseEnemy.h"

// Chases the player it sees and hits it; having lost it, searches where it was last seen.
class EnemyMelee final : public BaseEnemy {
    VELMORA_COMPONENT(EnemyMelee)
protected:
    void OnPlayerDetected() override;
    void OnPlayerUndetected() override;
    void OnPlayerDead() override;

private:
    void StopAttacking();

    Engine::Tween stopAttackingTween;
    Engine::Vector3 lastSpottedPlayerPos{0, 0, 0};
};
