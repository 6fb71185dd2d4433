#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Test;

namespace {

// A ball that flies along +x through a trigger box centred at x = 0.
class TriggerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        zone = MakeBox("Zone", {0, 0, 0}, {1, 1, 1}, 0, true);
        zoneCalls = zone->gameObject().AddComponent<TriggerRecorder>();
        ball = MakeSphere("Ball", {-3, 0, 0}, 0.25f)->gameObject().AddComponent<Rigidbody>();
        ball->SetUseGravity(false);
        // With gravity off the flight is straight. The ball touches the zone at x = -0.75 after
        // 0.45 s and is clear of it at x = 0.75 after 0.75 s; the step times in the tests are
        // chosen around these.
        ball->SetVelocity({5, 0, 0});
        ballCalls = ball->gameObject().AddComponent<TriggerRecorder>();
    }
    void StepSeconds(float s) { StepFor(s, Time::fixedDeltaTime()); }
    BoxCollider* zone = nullptr;
    Rigidbody* ball = nullptr;
    TriggerRecorder* zoneCalls = nullptr;
    TriggerRecorder* ballCalls = nullptr;
};

TEST_F(TriggerTest, EnterAndExitReachBothObjectsOncePerPass) {
    StepSeconds(0.5f);  // the ball is inside
    EXPECT_EQ(zoneCalls->calls, (std::vector<std::string>{"enter:Ball"}));
    EXPECT_EQ(ballCalls->calls, (std::vector<std::string>{"enter:Zone"}));
    StepSeconds(1);
    EXPECT_EQ(zoneCalls->calls, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballCalls->calls, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    EXPECT_GT(ball->transform().position().x, 3);  // a trigger never stops what passes through
}

// The ball's front reaches the zone's face (x = -0.5) between two steps: the enter comes with the
// step that brought it in, not one step later.
TEST_F(TriggerTest, EnterIsHeardInTheStepTheOverlapBegins) {
    const float radius = 0.25f, face = -0.5f;
    float before = ball->transform().position().x;
    while (zoneCalls->calls.empty() && before < 0) {
        before = ball->transform().position().x;
        Step(Time::fixedDeltaTime());
    }
    ASSERT_EQ(zoneCalls->calls, (std::vector<std::string>{"enter:Ball"}));
    EXPECT_GT(ball->transform().position().x + radius, face) << "overlapping when heard";
    EXPECT_LT(before + radius, face) << "clear of the zone one step before";
}

TEST_F(TriggerTest, DisablingAColliderInsideEndsThePairWithAnExit) {
    StepSeconds(0.55f);
    // Stopped at about x = -0.25, the ball stays inside, so the exit below can come only from the
    // disabled collider.
    ball->SetVelocity({0, 0, 0});
    StepSeconds(0.1f);
    ASSERT_EQ(zoneCalls->calls, (std::vector<std::string>{"enter:Ball"}));
    ball->gameObject().GetComponent<SphereCollider>()->SetEnabled(false);
    StepSeconds(0.1f);
    EXPECT_EQ(zoneCalls->calls, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballCalls->calls, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    ball->gameObject().GetComponent<SphereCollider>()->SetEnabled(true);
    StepSeconds(0.1f);
    EXPECT_EQ(zoneCalls->calls.back(), "enter:Ball");  // back on: a new pass
}

TEST_F(TriggerTest, DestroyedColliderEndsThePairSilentlyAndStaticPairsNeverTrigger) {
    // Its near face at z = 0.35 is beyond the ball's reach of 0.25, so the ball meets the zone
    // alone.
    MakeBox("Wall", {0, 0, 0.45f}, {2, 2, 0.2f});  // static, overlapping the static zone: no pair
    StepSeconds(0.55f);
    // The ball is inside the zone at this point, yet no exit call may follow.
    Destroy(&ball->gameObject());
    StepSeconds(0.2f);
    EXPECT_EQ(zoneCalls->calls, (std::vector<std::string>{"enter:Ball"}));
}

}  // namespace
