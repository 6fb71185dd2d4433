#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Replay.h"

namespace {

// What --dump-state tells about play, read from outside after scripted runs of the sandbox.
TEST(PlayStateDump, ShowsTheChaseTheCreatureAndThePoolsAsTheyStand) {
    // 5.6 s into the melee chase: the guard swings at the creature, which its cone holds frozen.
    const ::Test::Replay chase("melee_chase.json", {.frames = 280});
    ASSERT_EQ(chase.exitCode, 0);
    const nlohmann::json guard = chase.Play("Guards/MeleeWest", "EnemyMelee");
    EXPECT_EQ(guard, (nlohmann::json{{"health", 100.0}, {"isDead", false}, {"isPlayerDetected", true}}));
    EXPECT_EQ(chase.Play("Guards/MeleeWest", "BehaviorController")["behavior"], "MeleeAttacking");
    EXPECT_EQ(chase.Play("Creature", "PlayerController"),
              (nlohmann::json{{"health", 70.0}, {"isFrozen", true}, {"isSlowMo", false}}))
        << "one swing of 30 landed";

    // 5 s into the shooter's script: one shot in flight, its muzzle flash fading on a delayed return.
    const ::Test::Replay shot("shooter_fire.json", {.frames = 250});
    ASSERT_EQ(shot.exitCode, 0);
    EXPECT_EQ(shot.Play("Guards/ShooterEast", "BehaviorController")["behavior"], "Shooting");
    int inFlight = 0, flashes = 0, pooled = 0;
    for (const auto& object : shot.state["objects"]) {
        if (!object.contains("play")) continue;
        for (const char* type : {"Projectile", "ParticleSystemPoolObject"}) {
            if (!object["play"].contains(type)) continue;
            const nlohmann::json& flags = object["play"][type];
            ++pooled;
            EXPECT_EQ(flags["isPoolObjectUsed"], object["active"])
                << object["path"] << ": in use while out of the pool";
            if (flags["isPoolObjectUsed"] == true && std::string(type) == "Projectile") ++inFlight;
            if (flags["hasPendingDestroy"] == true) ++flashes;
        }
    }
    EXPECT_GT(pooled, 0);
    EXPECT_EQ(inFlight, 1);
    EXPECT_EQ(flashes, 1);
}

}  // namespace
