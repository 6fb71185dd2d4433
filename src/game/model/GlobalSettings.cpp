/*
 * Exposes the tuning values to reflection and checks the few that could make the game unplayable.
 * Validate stops at the first fault and returns a message naming the field, or an empty string
 * when all checks pass.
 */
#include "game/model/GlobalSettings.h"

#include <fmt/format.h>

void GlobalSettings::Reflect(Engine::FieldVisitor& v) {
    using Engine::Field;
    // The string is the name a visitor sees; it is separate from the member, so renaming one does
    // not rename the other.
    Field(v, "MirkUpgradeSettings", MirkUpgradeSettings);
    Field(v, "LoseScreenDelay", LoseScreenDelay);
    Field(v, "KillReward", KillReward);
    Field(v, "PickUpCoinReward", PickUpCoinReward);
    Field(v, "KillRewardFx", KillRewardFx);
    Field(v, "PickUpKillRewardTime", PickUpKillRewardTime);
    Field(v, "HealthAfterRevive", HealthAfterRevive);
    Field(v, "TimeScaleWhenInvisible", TimeScaleWhenInvisible);
    Field(v, "PlayerDamage", PlayerDamage);
    Field(v, "PlayerAttackRadius", PlayerAttackRadius);
    Field(v, "PlayerAttackCooldown", PlayerAttackCooldown);
    Field(v, "PlayerDashSpeedMultiplier", PlayerDashSpeedMultiplier);
    Field(v, "EnemyHealth", EnemyHealth);
    Field(v, "EnemyDieFx", EnemyDieFx);
    Field(v, "EnemyPatrolSpeed", EnemyPatrolSpeed);
    Field(v, "EnemyRunSpeed", EnemyRunSpeed);
    Field(v, "EnemyBulletDamage", EnemyBulletDamage);
    Field(v, "EnemyMeleeDamage", EnemyMeleeDamage);
    Field(v, "EnemyDeathRagdollForce", EnemyDeathRagdollForce);
    Field(v, "EnemyBarrelRagdollForce", EnemyBarrelRagdollForce);
    Field(v, "RandomizeBlinking", RandomizeBlinking);
    Field(v, "OpenCloseEyesTime", OpenCloseEyesTime);
    Field(v, "ClosedEyesDuration", ClosedEyesDuration);
    Field(v, "BlinkingCycleTime", BlinkingCycleTime);
}

// Only values that would break play outright: the player's speed is divided by the slow-motion
// scale, and a blink cycle of no length never lets the eyes open.
std::string GlobalSettings::Validate() const {
    // The pointer starts out null, so a newly made asset fails here until its upgrade tables are
    // set.
    if (!MirkUpgradeSettings) return "MirkUpgradeSettings: no upgrade settings asset is set";
    // The negated comparison also refuses NaN, which a plain test for <= 0 would let through. The
    // checks below are written the same way.
    if (!(TimeScaleWhenInvisible > 0))
        return fmt::format("TimeScaleWhenInvisible: must be above 0, got {}", TimeScaleWhenInvisible);
    // Both ends are allowed, so the default of 0 passes.
    if (!(HealthAfterRevive >= 0 && HealthAfterRevive <= 1))
        return fmt::format("HealthAfterRevive: must lie in 0..1, got {}", HealthAfterRevive);
    if (!(BlinkingCycleTime > 0)) return fmt::format("BlinkingCycleTime: must be above 0, got {}", BlinkingCycleTime);
    return {};
}
