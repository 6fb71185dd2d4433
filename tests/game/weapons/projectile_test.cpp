#include <gtest/gtest.h>

#include "WeaponScene.h"

using Engine::Vector3;

namespace {

class ProjectileTest : public Test::WeaponScene {};

// The flight ends after 5 s of real time, whatever the time scale.
TEST_F(ProjectileTest, ReturnsAfterFiveRealSecondsAlsoInSlowMotion) {
    MakeProjectilePool(1);
    for (float scale : {1.0f, 0.2f}) {
        Engine::Time::SetTimeScale(scale);
        Projectile* projectile = Fire({0, 1, 0}, {0, 0, 0.5f});
        ASSERT_NE(projectile, nullptr);
        StepFor(4.9f);
        EXPECT_TRUE(projectile->IsPoolObjectUsed()) << "scale " << scale;
        StepFor(0.2f);
        EXPECT_FALSE(projectile->IsPoolObjectUsed()) << "scale " << scale;
        EXPECT_FALSE(projectile->gameObject().activeSelf()) << "scale " << scale;
    }
}

// A projectile handed out again before its 5 s are up lives its new 5 s, not what was left of the old.
TEST_F(ProjectileTest, AReusedProjectileIsNotReturnedByItsOldTimer) {
    MakeProjectilePool(1);
    for (bool returnedFirst : {true, false}) {
        Projectile* first = Fire({0, 1, 0}, {0, 0, 0.5f});
        StepFor(3);
        if (returnedFirst) first->Destroy();                // as a hit does
        Projectile* again = Fire({0, 1, 0}, {0, 0, 0.5f});  // a pool of one: the same object
        ASSERT_EQ(again, first);
        StepFor(2.5f);
        EXPECT_TRUE(again->IsPoolObjectUsed()) << "the first timer would have ended it at 5 s";
        StepFor(2.6f);
        EXPECT_FALSE(again->IsPoolObjectUsed()) << "its own timer ends it at 8 s";
    }
}

// Any collider ends the flight; only tagged targets with a health take the damage.
TEST_F(ProjectileTest, EndsOnFirstContactAndDamagesTaggedTargets) {
    struct Case {
        const char* tag;
        bool withHealth;
        bool damaged;
    };
    const Case cases[] = {
        {"Player", true, true}, {"Enemy", true, true}, {"Untagged", true, false}, {"Player", false, false}};
    MakeProjectilePool(2);
    for (const Case& c : cases) {
        Engine::GameObject* target = MakeTarget(3, c.tag);
        // A health that is not the target's own (a sibling's) must not be found either.
        auto* probe =
            (c.withHealth ? target : Engine::GameObject::Create("Bystander"))->AddComponent<::Test::DamageProbe>();
        Projectile* projectile = Fire({0, 1, 0}, {0, 0, 10}, 20);
        StepFor(0.5f);
        EXPECT_FALSE(projectile->IsPoolObjectUsed()) << c.tag << " " << c.withHealth;
        EXPECT_EQ(probe->taken, c.damaged ? std::vector<float>{20} : std::vector<float>{})
            << c.tag << " " << c.withHealth;
        Engine::Destroy(target);
        Engine::Destroy(&probe->gameObject());
        Step(0.02f);
    }
}

// 250 m/s covers 5 m per 0.02 s step: without the sweep it would jump over a 5 cm wall.
TEST_F(ProjectileTest, AFastShotStopsAtAThinWall) {
    MakeProjectilePool(1);
    MakeWall(2.5f, 0.05f);
    auto* behind = MakeTarget(6, "Player")->AddComponent<::Test::DamageProbe>();
    Projectile* projectile = Fire({0, 1, 0}, {0, 0, 250});
    StepFor(0.2f);
    EXPECT_FALSE(projectile->IsPoolObjectUsed());
    EXPECT_TRUE(behind->taken.empty()) << "the shot went through the wall";
    EXPECT_LT(projectile->transform().position().z, 2.5f);
}

}  // namespace
