#include <gtest/gtest.h>

#include "Replay.h"

namespace {

// The creature walks into the western melee guard's path and stands there: the guard leaves its patrol
// to chase and swing until the creature dies, then goes back to patrolling.
TEST(GuardReplay, AMeleeGuardChasesAndBeatsTheCreatureToDeath) {
    const ::Test::Replay run("melee_chase.json");
    ASSERT_EQ(run.exitCode, 0);
    const long detected = run.First("VisionSector.OnPlayerDetected");
    const long hurt = run.First("PlayerController.OnHealthChanged");
    const long died = run.First("PlayerController.OnDeath");
    ASSERT_GE(detected, 0);
    ASSERT_GE(hurt, 0);
    ASSERT_GE(died, 0);
    EXPECT_LT(detected, hurt);
    EXPECT_LT(hurt, died);
    EXPECT_GE(run.First("GameManager.OnGameOver"), died);
    const std::vector<float> health = run.HealthSteps();
    ASSERT_GE(health.size(), 2u);
    EXPECT_NEAR(health[0], 0.7f, 1e-4f) << "a swing takes 30 of 100";
    EXPECT_EQ(health.back(), 0.0f);
    EXPECT_EQ(run.Play("Guards/MeleeWest", "BehaviorController")["behavior"], "Patroling")
        << "after the player's death a melee guard walks off to patrol";

    const ::Test::Replay chase("melee_chase.json", {.frames = 280});  // 5.6 s: in the middle of the beating
    ASSERT_EQ(chase.exitCode, 0);
    EXPECT_EQ(chase.Play("Guards/MeleeWest", "BehaviorController")["behavior"], "MeleeAttacking");
    EXPECT_EQ(chase.Play("Guards/MeleeWest", "EnemyMelee")["isPlayerDetected"], true);
}

// The creature stops in front of the eastern shooter: the shots, 20 each, take its health away.
TEST(GuardReplay, AShooterShootsTheCreatureDown) {
    const ::Test::Replay run("shooter_fire.json");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<float> health = run.HealthSteps();
    ASSERT_EQ(health.size(), 5u);
    for (size_t i = 0; i < health.size(); ++i)
        EXPECT_NEAR(health[i], 0.8f - 0.2f * static_cast<float>(i), 1e-4f) << "shot " << i + 1;
    EXPECT_GE(run.First("PlayerController.OnDeath"), run.First("VisionSector.OnPlayerDetected"));
    EXPECT_EQ(run.Play("Guards/MeleeWest", "BehaviorController")["behavior"], "Patroling") << "only the shooter fought";
    EXPECT_EQ(run.Play("Guards/ShooterEast", "BehaviorController")["behavior"], "Guard")
        << "after the player's death a shooter stands guard";
}

}  // namespace
