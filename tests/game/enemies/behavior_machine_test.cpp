/*
 * Drives guards in a small test level through simulated time and checks when their behaviour,
 * animation, agent speed and destination change. The GuardScene fixture loads the level from
 * routes and guards; Load returns an empty string on success and the error text otherwise. The
 * tests then step the clock, often once just before a threshold and once just after it, so they
 * depend on both the cooldowns and the 0.02 s frame. Behaviour switches go through the guard's
 * controller and take effect at once, without a step in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GuardScene.h"
#include "engine/core/Random.h"
#include "game/enemies/EnemyFleer.h"

using namespace Test;
using Engine::Vector3;

namespace {

// The cooldown of 1.5 s reads as elapsed in the first frame after 1.5 s, so the first leg starts at 1.52.
TEST_F(GuardScene, PatrolsFirstLegGoesOnFromThePointTheGuardStandsOn) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        Vector3 start;
        Vector3 firstDestination;
    };
    const Case cases[] = {
        {"one point, standing on it: the same point again", {{2, 0, 0}}, {2, 0, 0}, {2, 0, 0}},
        {"two points, standing on the first: the second", {{0, 0, 0}, {4, 0, 0}}, {0, 0, 0}, {4, 0, 0}},
        {"two points, standing elsewhere: the first", {{0, 0, 4}, {4, 0, 0}}, {0, 0, 0}, {0, 0, 4}},
    };
    // Each case loads a fresh level, and the times below count from that load.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(
            Load({Route("RouteA", c.points), Guard({.position = c.start, .behavior = "Patroling", .route = "RouteA"})}),
            "");
        StepTo(1.5);
        EXPECT_EQ(Anim(), AnimationStates::Idle01) << "waits one cooldown first";
        StepTo(1.52);
        EXPECT_EQ(Anim(), AnimationStates::Walk01);
        // A destination equal to the guard's own position is still a leg: in the first case the
        // guard plays its walk although it has nowhere to go.
        EXPECT_NEAR(glm::length(Agent().destination() - c.firstDestination), 0, 1e-4f);
        EXPECT_FLOAT_EQ(Agent().speed, settings.EnemyPatrolSpeed);
    }
}

TEST_F(GuardScene, APatrolOnOnePointArrivesWaitsAndWalksAgain) {
    ASSERT_EQ(Load({Route("RouteA", {{2, 0, 0}}),
                    Guard({.position = {2, 0, 0}, .behavior = "Patroling", .route = "RouteA"})}),
              "");
    StepTo(1.52);
    ASSERT_EQ(Anim(), AnimationStates::Walk01);
    // The leg started by 1.52 s, so the arrival check falls due at about 1.77 s: 1.76 is still too
    // early and 1.78 is past it, though the guard stood on the point all along.
    StepTo(1.76);
    EXPECT_EQ(Anim(), AnimationStates::Walk01) << "arrival is trusted 0.25 s after the leg starts";
    StepTo(1.78);
    EXPECT_EQ(Anim(), AnimationStates::Idle01);
    EXPECT_EQ(Agent().speed, 0);
    // The wait runs from the arrival at 1.78 s, not from the start of the leg: 1.78 + 1.5 = 3.28 s
    // is not yet elapsed, one frame later is.
    StepTo(3.28);
    EXPECT_EQ(Anim(), AnimationStates::Idle01) << "waits a cooldown at the point";
    StepTo(3.30);
    EXPECT_EQ(Anim(), AnimationStates::Walk01);
}

TEST_F(GuardScene, SearchWithinTheStoppingDistanceEndsAtTheFirstCheckAndPatrols) {
    ASSERT_EQ(Load({Guard({.position = {0, 0, 0}, .stoppingDistance = 0.5f})}), "");
    StepTo(1);
    // The target goes in before the switch, so the search has its destination when it starts. It
    // lies 0.3 m away, inside the stopping distance of 0.5 m.
    Controller().SetTargetPos({0.3f, 0, 0});
    Controller().SetBehavior(EnemyBehaviors::Searching);
    EXPECT_EQ(Anim(), AnimationStates::Walk01);
    // The search began at 1 s and its first arrival check comes 0.25 s later, hence the pair 1.24
    // and 1.26. The patrol that follows has no route here, so the guard stands idle.
    StepTo(1.24);
    EXPECT_EQ(Behavior(), EnemyBehaviors::Searching);
    StepTo(1.26);
    EXPECT_EQ(Behavior(), EnemyBehaviors::Patroling);
    EXPECT_EQ(Anim(), AnimationStates::Idle01);
}

TEST_F(GuardScene, AnAgentWithoutSpeedNeverArrives) {
    // Changed before the load, so that the guard is built with a speed of zero.
    settings.EnemyPatrolSpeed = 0;
    ASSERT_EQ(Load({Guard({.position = {0, 0, 0}})}), "");
    Step(0.02f);
    Controller().SetTargetPos({0.2f, 0, 0});
    Controller().SetBehavior(EnemyBehaviors::Searching);
    // Almost five seconds is many times the 0.25 s after which a search may end, and the target is
    // just 0.2 m away; the walk goes on all the same.
    StepTo(5);
    EXPECT_EQ(Behavior(), EnemyBehaviors::Searching);
    EXPECT_EQ(Anim(), AnimationStates::Walk01);
}

TEST_F(GuardScene, RequestingTheRunningBehaviourAgainStartsAFreshOne) {
    ASSERT_EQ(Load({Route("RouteA", {{0, 0, 0}, {6, 0, 0}}), Guard({.behavior = "Patroling", .route = "RouteA"})}), "");
    StepTo(2);
    ASSERT_EQ(Anim(), AnimationStates::Walk01);
    // Kept to compare addresses and not to be dereferenced after the switch, as the old behaviour
    // may be gone by then.
    const BaseBehavior* before = Controller().CurrentBehaviorObject();
    Controller().SetBehavior(EnemyBehaviors::Patroling);
    EXPECT_NE(Controller().CurrentBehaviorObject(), before);
    // The old patrol stopped the guard where it was; the new one starts standing.
    EXPECT_EQ(Agent().speed, 0);
    EXPECT_FALSE(Agent().hasPath());
    EXPECT_EQ(Anim(), AnimationStates::Idle01);
    // Measured after the switch, so what remains is the drift of a stopped agent. The fresh patrol
    // waits its own 1.5 s first and cannot set off before 2.2 s.
    const Vector3 stoppedAt = Position();
    StepTo(2.2);
    EXPECT_NEAR(glm::length(Position() - stoppedAt), 0, 0.05f) << "no more than the crowd's braking";
}

TEST_F(GuardScene, AfterDeathNoSwitchAndNoTick) {
    ASSERT_EQ(Load({Route("RouteA", {{0, 0, 0}, {6, 0, 0}}), Guard({.behavior = "Patroling", .route = "RouteA"})}), "");
    StepTo(2);
    Enemy()->Damage(1000);
    EXPECT_TRUE(Controller().IsDead());
    EXPECT_FALSE(Agent().enabled());
    EXPECT_EQ(Agent().speed, 0);
    const BaseBehavior* last = Controller().CurrentBehaviorObject();
    // A dead guard ignores the request: the object stays the same and the behaviour still reads as
    // the patrol it died in.
    Controller().SetBehavior(EnemyBehaviors::Guard);
    EXPECT_EQ(Controller().CurrentBehaviorObject(), last);
    EXPECT_EQ(Behavior(), EnemyBehaviors::Patroling);
    const Vector3 at = Position();
    StepTo(5);
    // Exact equality is meant: with the agent disabled, three more seconds must not bring even a
    // slight drift.
    EXPECT_EQ(Position(), at);
}

// Facing +z, the flight goes 5 m backwards within 45 degrees; on arrival the guard turns aside.
TEST_F(GuardScene, EachFlightTakesANewWayAndEndsWithAQuarterTurn) {
    // A fixed seed makes both angles repeatable, so the check that they differ cannot fail by
    // chance in some runs.
    Engine::Random::InitState(7);
    ASSERT_EQ(Load({Guard({.type = "EnemyFleer", .position = {0, 0, 0}, .stoppingDistance = 0.3f})}), "");
    StepTo(0.1);
    std::vector<Vector3> ways;
    // No frame passes between the two requests, so both flights start from the same place and
    // facing, and a difference in direction comes from the random draw alone.
    for (int i = 0; i < 2; ++i) {
        Controller().SetBehavior(EnemyBehaviors::Fleeing);
        EXPECT_EQ(Anim(), AnimationStates::Run01);
        EXPECT_FLOAT_EQ(Agent().speed, settings.EnemyRunSpeed);
        const Vector3 way = Agent().destination() - Position();
        EXPECT_NEAR(glm::length(way), 5, 0.1f);
        EXPECT_LE(Engine::Angle(way, Engine::Vec3::back), 45.5f);
        ways.push_back(way);
    }
    EXPECT_GT(Engine::Angle(ways[0], ways[1]), 0.5f) << "the second flight draws its own angle";

    // Steps frame by frame from the 0.1 s already played until the arrival animation shows. The
    // limit of 6 s lets a flight that never ends fail the assertion below instead of looping
    // forever.
    float t = 0.1f;
    while (Anim() != AnimationStates::Idle10 && t < 6) StepTo(t += 0.02f);
    ASSERT_EQ(Anim(), AnimationStates::Idle10);
    // Taken in the frame of arrival, before the turn has had time to run; half a second is then
    // allowed for it. The turn may go to either side, so the size of the signed angle is compared.
    const Vector3 heading = Find("Guard")->transform().forward();
    StepTo(t + 0.5f);
    const float turned = Engine::SignedAngle(heading, Find("Guard")->transform().forward(), Engine::Vec3::up);
    EXPECT_NEAR(std::abs(turned), 90, 0.01f);
    EXPECT_EQ(Behavior(), EnemyBehaviors::Fleeing) << "it stays, standing";
}

TEST_F(GuardScene, LevelDataErrorsNameTheGuardAndTheField) {
    ASSERT_EQ(Load({Guard({.behavior = "Patroling"})}), "");
    Step(0.02f);
    EXPECT_TRUE(
        LogContains("BehaviorController on 'Guard': a patroller without a route (field "
                    "'BehaviorData.PatrolingPoints' is empty"));
    // Three seconds is twice the cooldown, so a missing route neither ends the patrol nor switches
    // the behaviour later on.
    StepTo(3);
    EXPECT_EQ(Behavior(), EnemyBehaviors::Patroling) << "it idles in patrol";

    // Dropping the earlier lines leaves the checks below with the messages of the second load
    // alone.
    logLines.clear();
    ASSERT_EQ(Load({Route("RouteA", {{0, 0, 0}, {0, 3, 40}}), Guard({.behavior = "Patroling", .route = "RouteA"})}),
              "");
    Step(0.02f);
    EXPECT_TRUE(
        LogContains("BehaviorController on 'Guard': field 'BehaviorData.PatrolingPoints' [1], 'RouteA/P2' at "
                    "(0, 3, 40), is off the navmesh"));
    // The first route point, at the origin, is on the navmesh and must not be reported along with
    // the second.
    EXPECT_FALSE(LogContains("[0]"));

    // An unknown behaviour name makes the load itself fail, unlike the route problems above, which
    // are logged while the level runs. The error has to name the file, object, component, field
    // and value.
    const std::string error = Load({Guard({.behavior = "Dancing"})});
    EXPECT_NE(error.find("Yard.json: object 'Guard', component EnemyMelee"), std::string::npos) << error;
    EXPECT_NE(error.find("'currentBehavior'"), std::string::npos) << error;
    EXPECT_NE(error.find("unknown EnemyBehaviors \"Dancing\""), std::string::npos) << error;
}

}  // namespace
