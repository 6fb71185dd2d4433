#pragma once
#include "framework/timers/Cooldown.h"
#include "game/enemies/BaseEnemy.h"

// Runs away from the player it sees, at most once every 2 s, and stays where the flight ended.
class EnemyFleer final : public BaseEnemy {
    VELMORA_COMPONENT(EnemyFleer)
protected:
    void Awake() override;
    void OnPlayerDetected() override;
    void OnPlayerUndetected() override;

private:
    Game::Core::Cooldown activateFleeCd{2};  // elapsed at first
};
