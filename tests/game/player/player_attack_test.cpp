/*
 * Checks when the attack starts a dash, at which guard, and what the end of a dash does to that
 * guard. A test loads a level from JSON, adds the attack to the player, raises the joystick
 * channel as a touch would and steps time past the cooldown. The names of the targets collect in
 * one list and performed attacks in a counter. How a dash ends is decided by the test, which
 * raises the movement's finish channel with true for reached or false for timed out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../level/LevelScene.h"
#include "game/input/Joystick.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerMovement.h"

using Engine::Vector3;
using Game::JoystickUI::Joystick;
using nlohmann::json;

namespace {

// The creature stands at the origin facing +z, with the attack on it; the tests raise the movement's
// dash ends themselves.
class PlayerAttackTest : public Test::LevelScene {
protected:
    // The reach and cooldown are fixed here because the positions and times in the tables are
    // chosen around them: 1.6 m and 0.3 s.
    void SetUp() override {
        LevelScene::SetUp();
        settings.PlayerAttackRadius = 1.6f;
        settings.PlayerAttackCooldown = 0.3f;
        PlayerAttackComponent::OnDashStarted.Add(
            nullptr, this, [this](Engine::Transform& t) { dashes.push_back(t.gameObject().name()); });
        PlayerAttackComponent::OnAttackPerformed.Add(nullptr, this, [this] { ++attacks; });
    }
    // The channels are static and outlive the fixture, and the handlers hold its address. They are
    // removed by the same null owner and key they were added with, or a later raise would reach a
    // destroyed object.
    void TearDown() override {
        PlayerAttackComponent::OnDashStarted.Remove(nullptr, this);
        PlayerAttackComponent::OnAttackPerformed.Remove(nullptr, this);
        LevelScene::TearDown();
    }
    // Guards are appended after the given objects and in their own order, which the cases with
    // equal distances swap on purpose. The records are cleared last, so that a table case does not
    // see the dashes of the case before it.
    void LoadGuards(const std::vector<::Test::GuardSpec>& guards, std::vector<json> objects = {}) {
        for (const auto& g : guards) objects.push_back(Guard(g));
        ASSERT_EQ(Load(objects, {0, 0, 0}), "");
        attack = Find("Player")->AddComponent<PlayerAttackComponent>();
        dashes.clear();
        attacks = 0;
    }
    // Being static, it can be called from the lambdas in the case tables that capture nothing.
    static void Hold(bool held) { Joystick::OnToggleIsVisible.Invoke(held); }

    PlayerAttackComponent* attack = nullptr;
    std::vector<std::string> dashes;
    int attacks = 0;
};

TEST_F(PlayerAttackTest, TheNearestGuardInFrontIsChosen) {
    struct Case {
        const char* what;
        std::vector<::Test::GuardSpec> guards;
        const char* chosen;  // or "" for none
    };
    // Marks the cases whose winner cannot be written down beforehand, because it depends on the
    // order in which physics returns the guards. It is compared as text and replaced by a guard's
    // name before the checks.
    static constexpr const char* kLater = "the later in the physics query";
    const Case cases[] = {
        {"beside", {{.name = "First", .position = {1, 0, 0}}}, ""},
        {"behind", {{.name = "First", .position = {0, 0, -1}}}, ""},
        {"out of reach", {{.name = "First", .position = {0, 0, 2.5f}}}, ""},
        {"in front, past one beside",
         {{.name = "First", .position = {0.9f, 0, 0}}, {.name = "Second", .position = {0, 0, 1.2f}}},
         "Second"},
        {"the nearer of two",
         {{.name = "First", .position = {0.3f, 0, 0.8f}}, {.name = "Second", .position = {0, 0, 1.4f}}},
         "First"},
        {"equal distances",
         {{.name = "First", .position = {0.8f, 0, 0.8f}}, {.name = "Second", .position = {-0.8f, 0, 0.8f}}},
         kLater},
        {"equal distances, swapped",
         {{.name = "First", .position = {-0.8f, 0, 0.8f}}, {.name = "Second", .position = {0.8f, 0, 0.8f}}},
         kLater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadGuards(c.guards);
        Hold(true);
        StepTo(0.5);
        std::string chosen = c.chosen;
        if (chosen == kLater) {
            // Repeats the search with the attack's radius, around the creature's place, to learn
            // the order. Both guards are about 1.13 m away, and a tie goes to the one returned
            // last.
            const auto found = Engine::Physics::OverlapSphere({0, 0, 0}, 1.6f, 1 << kEnemyLayer,
                                                              Engine::QueryTriggerInteraction::Ignore);
            ASSERT_EQ(found.size(), 2u);
            chosen = found.back()->gameObject().name();
        }
        if (!chosen.empty()) {
            ASSERT_EQ(dashes, std::vector<std::string>{chosen});
            EXPECT_EQ(attack->CurrentDashTarget(), &Find(chosen)->transform());
        } else {
            EXPECT_TRUE(dashes.empty()) << dashes.front();
        }
    }
}

// A box on the obstacle layer: a wall or cover, `size` across at `at` (its base on the floor).
json Obstacle(const char* name, Vector3 at, Vector3 size) {
    // A collider is centred on its object, so the object is raised by half the height: a wall 2 m
    // high sits at y = 1. Only x and z of `at` are used.
    return {{"name", name},
            {"layer", "Obstacle"},
            {"position", {at.x, size.y / 2, at.z}},
            {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}}}};
}

// The dash runs straight: a guard in reach behind a wall or cover is passed over, where a dash could
// only run into the obstacle and start again each time it timed out.
TEST_F(PlayerAttackTest, AGuardBehindAWallOrCoverIsNotChosen) {
    struct Case {
        const char* what;
        json obstacle;
        bool dashes;
    };
    // The target stands at z = 1.3, within reach. An obstacle 0.3 m thick at z = 0.7 fills 0.55 to
    // 0.85 and cuts the line. The wall at x = 1.2 begins at x = 0.7, clear of it, and the one at z
    // = 1.8 begins at 1.65, beyond the guard.
    const Case cases[] = {
        {"a wall between", Obstacle("Wall", {0, 0, 0.7f}, {4, 2, 0.3f}), false},
        {"low cover between", Obstacle("Crate", {0, 0, 0.7f}, {1, 1, 0.3f}), false},
        {"a wall beside the line", Obstacle("Wall", {1.2f, 0, 0.7f}, {1, 2, 0.3f}), true},
        {"a wall behind the guard", Obstacle("Wall", {0, 0, 1.8f}, {4, 2, 0.3f}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadGuards({{.name = "Target", .position = {0, 0, 1.3f}}}, {c.obstacle});
        Hold(true);
        StepTo(0.5);
        EXPECT_EQ(dashes.size(), c.dashes ? 1u : 0u);
    }
}

// Only a reached target is hit. A dash under way hits even when slow motion ended meanwhile.
TEST_F(PlayerAttackTest, ADashThatTimesOutDealsNoDamage) {
    LoadGuards({{.name = "Target", .position = {0, 0, 1}}});
    Hold(true);
    StepTo(0.5);
    ASSERT_EQ(dashes.size(), 1u);
    StepTo(1.0);
    EXPECT_EQ(dashes.size(), 1u) << "no second dash while one is under way";

    PlayerMovement::OnDashFinished.Invoke(false);
    EXPECT_EQ(Enemy("Target")->healthComponent().Health(), 100);
    EXPECT_EQ(attacks, 0);
    EXPECT_FALSE(attack->IsDashing());
    // Five frames are 0.1 s of real time, less than the 0.3 s cooldown, so a dash that timed out
    // must not start a new cooldown.
    Step(0.02f, 5);  // one physics step at the slow time scale
    EXPECT_EQ(dashes.size(), 2u) << "the next search may dash at once";

    // Letting go comes before the dash ends, to show that the hit depends on the target being
    // reached and not on the joystick still being held.
    Hold(false);
    PlayerMovement::OnDashFinished.Invoke(true);
    EXPECT_TRUE(Enemy("Target")->IsDead());
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(attack->CurrentDashTarget(), nullptr);
}

// The joystick has to be held and the creature unseen at the moment of the search. The cases
// differ in the order of touch, release, detection and undetection. After an unfreeze a joystick
// held all along is enough, and one released during the freeze is not.
TEST_F(PlayerAttackTest, NoDashWhileFrozenReleasedOrCoolingDown) {
    auto see = [] { VisionSector::OnPlayerDetected.Invoke(); };
    auto unsee = [] { VisionSector::OnPlayerUndetected.Invoke(); };
    struct Case {
        const char* what;
        std::function<void()> act;
        // 0.5 s lies well past the cooldown of 0.3 s, while 0.28 s stops just short of it.
        double until;
        bool dashes;
    };
    const Case cases[] = {
        {"held and unseen", [] { Hold(true); }, 0.5, true},
        {"within the first 0.3 s of real time", [] { Hold(true); }, 0.28, false},
        {"frozen",
         [&] {
             Hold(true);
             see();
         },
         0.5, false},
        {"released",
         [] {
             Hold(true);
             Hold(false);
         },
         0.5, false},
        {"unfrozen while released",
         [&] {
             Hold(true);
             see();
             Hold(false);
             unsee();
         },
         0.5, false},
        {"unfrozen while held",
         [&] {
             Hold(true);
             see();
             unsee();
         },
         0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadGuards({{.name = "Target", .position = {0, 0, 1}}});
        c.act();
        StepTo(c.until);
        EXPECT_EQ(dashes.size(), c.dashes ? 1u : 0u);
    }
}

}  // namespace
