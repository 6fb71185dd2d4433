#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "game/model/MirkUpgradeSettings.h"

// The game's tuning values, read where they are used so an edited asset takes effect at once.
// The member defaults are those of a newly made asset; the shipped values come with the game data.
class GlobalSettings final : public Engine::Asset {
    VELMORA_ASSET(GlobalSettings)
public:
    ::MirkUpgradeSettings* MirkUpgradeSettings = nullptr;

    float LoseScreenDelay = 0.5f;  // seconds before the game-over screen fades in
    int KillReward = 10;
    int PickUpCoinReward = 5;
    std::string KillRewardFx;        // template of the reward effect flying to the money counter
    float PickUpKillRewardTime = 0;  // seconds the reward effect flies
    float HealthAfterRevive = 0;     // fraction of the maximum health a revive restores
    float TimeScaleWhenInvisible = 0.2f;

    float PlayerDamage = 10000;
    float PlayerAttackRadius = 1;  // metres
    float PlayerAttackCooldown = 2;
    float PlayerDashSpeedMultiplier = 3;

    float EnemyHealth = 100;
    std::string EnemyDieFx;      // template of the death effect
    float EnemyPatrolSpeed = 1;  // metres per second
    float EnemyRunSpeed = 2;
    int EnemyBulletDamage = 20;
    int EnemyMeleeDamage = 30;
    float EnemyDeathRagdollForce = 30;
    float EnemyBarrelRagdollForce = 40;

    bool RandomizeBlinking = true;
    float OpenCloseEyesTime = 0.3f;
    float ClosedEyesDuration = 0.1f;
    float BlinkingCycleTime = 3;  // seconds, before the Intimidation factor

    void Reflect(Engine::FieldVisitor& v) override;
    std::string Validate() const override;
};
