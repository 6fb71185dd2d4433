/*
 * Checks how the creature's body moves under the stick, stands still when frozen or dead, and
 * dashes at a target. Speeds are metres per second of real time, so the body's velocity has to
 * grow as the time scale shrinks: 5 m/s at a scale of 0.2 is a velocity of 25. Most tests build a
 * level, hold the stick through the gamepad, step time and compare positions. Others call DoDash
 * and wait for the finish raise. Since physics moves in whole steps, distances and times are
 * compared within about one step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

using Engine::Time;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class PlayerMovementTest : public Test::PlayerFixture {
protected:
    // The physics step is fixed because step lengths and tolerances below are worked out from 0.02
    // s.
    void SetUp() override {
        PlayerFixture::SetUp();
        Time::SetFixedDeltaTime(0.02f);
    }
    AnimationStates AnimState() const { return movement->animationScript->CurrentAnimState(); }
    // A radius of 0 leaves the target without a capsule, which makes a dash fall back on a default
    // radius for its stopping distance.
    Engine::Transform& MakeTarget(Vector3 position, float capsuleRadius = 0) {
        Engine::GameObject* target = Engine::GameObject::Create("Target");
        target->transform().SetPosition(position);
        if (capsuleRadius > 0) target->AddComponent<Engine::CapsuleCollider>()->SetRadius(capsuleRadius);
        return target->transform();
    }
};

// Speed levels 0, 1 and 2 give 5, 6 and 8 m/s from the fixture's table. In 2 real seconds level 0
// has to cover 10 m, whether the time scale is 1 or 0.2.
TEST_F(PlayerMovementTest, KeepsTheSpeedUpgradesRealTimeSpeedWhateverTheSlowMotion) {
    struct Case {
        int speedLevel;
        float timeScaleWhenInvisible;
        float metresPerRealSecond;
    };
    const Case cases[] = {{0, 1, 5}, {0, 0.2f, 5}, {2, 0.2f, 8}, {1, 0.5f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.speedLevel << ", time scale " << c.timeScaleWhenInvisible);
        // Clears the level of the case before but keeps the object with the save system. The level
        // and time scale are then set before the creature is made.
        ClearLevel();
        Record().UpgradeLevels[MirkUpgradeTypes::Speed] = c.speedLevel;
        settings.TimeScaleWhenInvisible = c.timeScaleWhenInvisible;
        MakeLevel();
        HoldStick({1, 0});
        ASSERT_TRUE(PlayerController::IsSlowMo());
        ASSERT_FLOAT_EQ(Time::timeScale(), c.timeScaleWhenInvisible);
        const Vector3 from = CreaturePosition();
        StepFor(2);
        // The distance covered in one physics step. At a scale of 0.2 a step of 0.02 s lasts 0.1 s
        // of real time, so 5 m/s gives 0.5 m, and the result may be off by that much.
        const float oneStep = c.metresPerRealSecond * Time::fixedDeltaTime() / c.timeScaleWhenInvisible;
        EXPECT_NEAR(CreaturePosition().x - from.x, 2 * c.metresPerRealSecond, oneStep + 1e-3f);
        EXPECT_NEAR(CreaturePosition().z - from.z, 0, 1e-4f);
        EXPECT_TRUE(movement->IsMoving());
        EXPECT_EQ(AnimState(), AnimationStates::Walk01);
        ReleaseStick();
    }
}

TEST_F(PlayerMovementTest, ReleasingTheStickOrADeflectionBelowTheThresholdStops) {
    struct Case {
        const char* what;
        float threshold;
        Vector2 stick;
        bool moves;
    };
    const Case cases[] = {
        {"deflection equal to the threshold moves", 0.5f, {0, 0.5f}, true},
        {"below it stops", 0.5f, {0, 0.49f}, false},
        {"released with no threshold stops: the last direction is kept, but nothing holds the stick", 0, {0, 0}, false},
    };
    MakeLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        movement->joystickThreshold = c.threshold;
        HoldStick({0, 1});
        Frame(10);
        ASSERT_TRUE(movement->IsMoving());
        // A zero stick stands for letting go, which disconnects the gamepad. This differs from
        // holding a centred stick, whose deflection of 0 would equal the threshold of 0.
        if (c.stick == Vector2{0, 0})
            ReleaseStick();
        else
            HoldStick(c.stick);
        const Vector3 from = CreaturePosition();
        Frame(10);
        EXPECT_EQ(movement->IsMoving(), c.moves);
        EXPECT_EQ(CreaturePosition().z > from.z + 0.1f, c.moves);
        // A body at rest is made kinematic, so that physics does not push it, and is made dynamic
        // again to move.
        EXPECT_EQ(Body().isKinematic(), !c.moves);
        EXPECT_EQ(AnimState(), c.moves ? AnimationStates::Walk01 : AnimationStates::Idle01);
        ReleaseStick();
    }
}

// The checks right after See and Unsee run before another frame, so freezing and unfreezing have
// to act on the body and the animator within the call itself.
TEST_F(PlayerMovementTest, AFrozenCreatureStandsStillAndGoesOnAtOnceWhenUnfrozen) {
    MakeLevel();
    HoldStick({1, 0});
    Frame(5);
    See();
    const Vector3 frozenAt = CreaturePosition();
    EXPECT_EQ(Body().velocity(), Vector3(0, 0, 0));
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_FALSE(movement->enabled()) << "no physics steps while frozen";
    EXPECT_EQ(movement->animationScript->Animator()->speed, 0);
    Frame(20);
    EXPECT_EQ(CreaturePosition(), frozenAt);

    Unsee();
    EXPECT_GT(Body().velocity().x, 0) << "moving again in the same call, not a step later";
    EXPECT_EQ(movement->animationScript->Animator()->speed, 1);
    Frame(10);
    EXPECT_GT(CreaturePosition().x, frozenAt.x + 0.1f);
}

// The velocity is the speed divided by the time scale, which is infinite at 0, so a paused
// creature has to get zero instead.
TEST_F(PlayerMovementTest, PausedTheBodyGetsNoInfiniteVelocity) {
    MakeLevel();
    HoldStick({1, 0});
    See();
    Time::SetTimeScale(0);
    // Raised directly because Unsee would let the controller start slow motion for the held stick,
    // and the time scale would no longer be 0.
    PlayerController::OnPlayerUnfreeze.Invoke();
    EXPECT_EQ(Body().velocity(), Vector3(0, 0, 0));
}

// At a time scale of 1 the velocity equals the speed in the table. The movement keeps the speed it
// has read until a Speed upgrade is reported: the saved level is already 2 when Armor is bought,
// yet the velocity stays at 5.
TEST_F(PlayerMovementTest, ABoughtSpeedCountsFromTheNextStep) {
    settings.TimeScaleWhenInvisible = 1;
    MakeLevel();
    HoldStick({1, 0});
    Frame(2);
    EXPECT_FLOAT_EQ(Body().velocity().x, 5);
    Record().UpgradeLevels[MirkUpgradeTypes::Speed] = 2;
    movement->OnUpgradeBought(150, MirkUpgradeTypes::Armor);
    Frame();
    EXPECT_FLOAT_EQ(Body().velocity().x, 5) << "other upgrades leave the speed alone";
    movement->OnUpgradeBought(150, MirkUpgradeTypes::Speed);
    Frame();
    EXPECT_FLOAT_EQ(Body().velocity().x, 8);
    EXPECT_FLOAT_EQ(movement->animationScript->Animator()->GetFloat("Speed"), 5)
        << "the walk keeps the speed it was given";
}

// The stopping distance is the target's radius, the creature's own 0.35 and a margin of 0.05, so a
// capsule of 0.5 gives 0.9. From 4 m that leaves 3.1 m, about 0.21 s at 15 m/s. The time limit
// counts game time: 1.5 s at a scale of 0.2 last 7.5 real seconds. At 15 m/s that is 112.5 m, well
// short of 200.
TEST_F(PlayerMovementTest, ADashStopsNearItsTargetOrRunsOutAfterOneAndAHalfGameSeconds) {
    struct Case {
        const char* what;
        float targetRadius;  // 0: no capsule
        float distance;
        float timeScale;
        float stoppingDistance;
        bool reached;
        float realSeconds;  // until the dash ends
    };
    // 5 m/s times the shipped multiplier 3: 15 m/s.
    const Case cases[] = {
        {"a target without a capsule: 0.35 + own 0.35 + 0.05", 0, 4, 1, 0.75f, true, 0.22f},
        {"a target's capsule radius counts", 0.5f, 4, 1, 0.9f, true, 0.22f},
        {"out of reach: ends after 1.5 s", 0, 200, 1, 0.75f, false, 1.5f},
        {"out of reach in slow motion: 7.5 real seconds", 0, 200, 0.2f, 0.75f, false, 7.5f},
    };
    settings.PlayerDashSpeedMultiplier = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLevel();
        raised.clear();
        MakeLevel();
        RecordPlayerChannels();
        Time::SetTimeScale(c.timeScale);
        movement->DoDash(MakeTarget({0, 0, c.distance}, c.targetRadius));
        EXPECT_FLOAT_EQ(movement->DashStoppingDistance(), c.stoppingDistance);
        float elapsed = 0;
        // The limit of 10 s lies above the longest expected dash, 7.5 s, and ends the loop if a
        // dash never finishes.
        while (movement->IsDashing() && elapsed < 10) {
            Step(0.02f);
            elapsed += 0.02f;
        }
        EXPECT_EQ(raised, std::vector<std::string>{c.reached ? "DashFinished(true)" : "DashFinished(false)"});
        // The end can be late by one physics step in real time and one frame: 0.1 + 0.021 s in
        // slow motion.
        EXPECT_NEAR(elapsed, c.realSeconds, Time::fixedDeltaTime() / c.timeScale + 0.021f);
        if (c.reached) {
            EXPECT_LT(c.distance - CreaturePosition().z, c.stoppingDistance);
            // A step at full speed covers 15 * 0.02 = 0.3 m, so the creature cannot be deeper
            // inside the stopping distance than that.
            EXPECT_GT(c.distance - CreaturePosition().z, c.stoppingDistance - 15 * 0.02f)
                << "stopped at the first step within reach";
        }
    }
}

// In slow motion a dash covers 1.5 m a physics step (15 m/s of real time at a fifth of the speed), three
// times a wall's thickness: a dashing creature's body sweeps its moves, so a wall stops it where a step would
// have carried it through, out of the level.
TEST_F(PlayerMovementTest, ADashInSlowMotionStopsAtAWallInsteadOfPassingThrough) {
    settings.PlayerDashSpeedMultiplier = 3;
    MakeLevel();
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->transform().SetPosition({0, 1, 2});
    // The wall is 0.5 m thick around z = 2, so its near face is at 1.75. A creature of radius 0.35
    // touches it at z = 1.4, still 1.8 m from the target and outside the stopping distance.
    wall->AddComponent<Engine::BoxCollider>()->SetSize({4, 2, 0.5f});
    Time::SetTimeScale(0.2f);
    movement->DoDash(MakeTarget({0, 0, 3.2f}));
    for (int step = 0; step < 50 && movement->IsDashing(); ++step) {
        // Five frames at a fifth of the speed make one physics step, so the position is checked
        // after every step. The limit of 1.45 leaves 0.05 m for contact.
        Step(0.02f, 5);
        ASSERT_LT(CreaturePosition().z, 1.75f - 0.3f) << "past the wall's near face after step " << step;
    }
}

// The target is too far to be reached in the frames given, so only its destruction can end the
// dash. The dash has to notice that by itself and report false.
TEST_F(PlayerMovementTest, ADashAtATargetDestroyedOnTheWayEndsUnreached) {
    MakeLevel();
    RecordPlayerChannels();
    Engine::Transform& target = MakeTarget({0, 0, 50});
    movement->DoDash(target);
    Frame(3);
    Engine::Destroy(&target.gameObject());
    Frame(2);
    EXPECT_FALSE(movement->IsDashing());
    EXPECT_EQ(raised, std::vector<std::string>{"DashFinished(false)"});
}

TEST_F(PlayerMovementTest, DeathStopsTheCreatureAndARevivePutsItBackAtTheStartReadyToMove) {
    MakeLevel({2, 0, 3});
    HoldStick({1, 0});
    Frame(10);
    // The freeze has set the animator's speed to 0, and no undetection follows, so the revive has
    // to bring it back to 1.
    See();  // it dies while a cone sees it
    PlayerController::Instance()->Damage(1000);
    EXPECT_FALSE(movement->CanMove());
    EXPECT_FALSE(movement->IsMoving());
    EXPECT_EQ(Body().velocity(), Vector3(0, 0, 0));

    // The creature returns to where it was placed, (2, 0, 3), not to where it died. The stick has
    // been held throughout, so it needs no new touch to walk on.
    GameManager::Instance()->Revive();
    EXPECT_NEAR(glm::distance(CreaturePosition(), Vector3(2, 0, 3)), 0, 1e-4f);
    EXPECT_EQ(AnimState(), AnimationStates::Idle01);
    EXPECT_EQ(movement->animationScript->Animator()->speed, 1);
    Frame(5);
    EXPECT_GT(CreaturePosition().x, 2.1f) << "the stick still held moves it at once";
}

}  // namespace

namespace {

// The object has no body, capsule or Animator, and its animation script is not assigned to the
// movement's field, so that field is reported too. A dash, a held stick and half a second of steps
// then run through the code that uses these fields. The dash aims at the creature's own transform,
// as no target is needed.
TEST_F(PlayerMovementTest, PartsMissingFromTheDataAreNamedAndNothingBreaks) {
    MakeGameManager();
    joystick = MakeJoystickCanvas();
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    bare->AddComponent<AnimationScript>();
    bare->AddComponent<PlayerMovement>()->DoDash(bare->transform());
    HoldStick({1, 0});
    StepFor(0.5f);
    EXPECT_TRUE(LogContains("AnimationScript on 'Bare': no Animator set or on the object"));
    for (const char* field : {"rb", "animationScript", "capsuleCollider"})
        EXPECT_TRUE(LogContains(fmt::format("PlayerMovement on 'Bare': field '{}' names no component", field)))
            << field;
}

}  // namespace
