/*
 * Steps rigid bodies through the physics engine and checks how forces, gravity, layers, kinematic
 * moves, frozen axes and joints show up in velocity and in the transform. MakeBall gives a body
 * without gravity, so a test switches on just what it is about. FixedSteps then advances the
 * engine before positions are read. Expected heights follow from the shapes: a ball at rest has
 * its centre one radius above the surface.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Test;

namespace {

class BodyTest : public EngineFixture {
protected:
    Rigidbody* MakeBall(const std::string& name, const Vector3& position, float mass = 1, int layer = 0) {
        auto* rb = MakeSphere(name, position, 0.5f, layer)->gameObject().AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(false);
        return rb;
    }
    // A frame is made as long as the fixed time step, so n frames stand for n physics steps.
    void FixedSteps(int n) { Step(Time::fixedDeltaTime(), n); }
};

TEST_F(BodyTest, VelocityChangeIgnoresMassAndImpulseDividesByIt) {
    auto* light = MakeBall("Light", {0, 0, 0}, 1);
    auto* heavy = MakeBall("Heavy", {10, 0, 0}, 10);
    light->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    heavy->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    FixedSteps(1);
    EXPECT_NEAR(light->velocity().z, 2, 1e-4f);
    EXPECT_NEAR(heavy->velocity().z, 2, 1e-4f);
    EXPECT_NEAR(heavy->transform().position().z, 2 * Time::fixedDeltaTime(), 1e-4f);  // the body moved its transform
    // The same impulse of 2 adds 2 / 1 to the light ball, making 4, and 2 / 10 to the heavy one,
    // making 2.2.
    light->AddForce({0, 0, 2}, ForceMode::Impulse);
    heavy->AddForce({0, 0, 2}, ForceMode::Impulse);
    FixedSteps(1);
    EXPECT_NEAR(light->velocity().z, 4, 1e-4f);
    EXPECT_NEAR(heavy->velocity().z, 2.2f, 1e-4f);
}

TEST_F(BodyTest, ExplosionPushesAwayFromTheCentreFallingOffLinearly) {
    struct Case {
        Vector3 position;
        float upwards;
        Vector3 expectedVelocity;
    };
    // The push is 8 * (1 - distance / 4). In the last case the distance is still taken from the
    // true centre, 2 m, giving 4; the lowered centre sets just the direction, (2, 2, 0), so 4
    // splits into 2.828 on both axes.
    const Case cases[] = {
        {{1, 0, 0}, 0, {6, 0, 0}},            // 1 of 4 m from the centre: three quarters of 8
        {{0, 0, -2}, 0, {0, 0, -4}},          // halfway: half
        {{5, 0, 0}, 0, {0, 0, 0}},            // outside the radius: untouched
        {{2, 0, 0}, 2, {2.828f, 2.828f, 0}},  // the centre lowered by 2 m tilts the push 45° up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.position.x << "," << c.position.z << " up " << c.upwards);
        SceneManager::Reset();
        auto* rb = MakeBall("Piece", c.position, 3);
        rb->AddExplosionForce(8, {0, 0, 0}, 4, c.upwards, ForceMode::VelocityChange);
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity.x, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, c.expectedVelocity.y, 1e-3f);
        EXPECT_NEAR(rb->velocity().z, c.expectedVelocity.z, 1e-3f);
    }
}

TEST_F(BodyTest, GravityDropsABodyOntoTheFloorUnlessTheirLayersIgnoreEachOther) {
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10}, kEnvironmentLayer);
    auto* ball = MakeBall("Ball", {0, 2, 0}, 1, kPlayerLayer);
    ball->SetUseGravity(true);
    Physics::IgnoreLayerCollision(kPlayerLayer, kEnvironmentLayer);
    // 40 steps of 0.02 s are 0.8 s, a free fall of about 3.1 m: enough to get from y = 2 past the
    // floor.
    FixedSteps(40);
    EXPECT_LT(ball->transform().position().y, -0.5f);  // fell through
    ball->transform().SetPosition({0, 2, 0});
    ball->SetVelocity({0, 0, 0});
    ball->gameObject().SetLayer(3);  // a layer change at run time re-filters the pair
    FixedSteps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

// A pooled object keeps its Bullet objects while switched off; what changed meanwhile (pose, velocity,
// radius, trigger flag) counts once it is back, and one destroyed while off leaves nothing behind.
TEST_F(BodyTest, ABodySwitchedOffAndOnAgainLandsWithWhatChangedMeanwhile) {
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* ball = MakeBall("Ball", {0, 2, 0});
    ball->SetUseGravity(true);
    FixedSteps(100);
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    auto* sphere = ball->gameObject().GetComponent<SphereCollider>();
    // The radius grows by 0.25 a round, to 0.75, 1 and 1.25, and the last round shows that a
    // trigger turns solid again.
    for (bool trigger : {false, true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        ball->gameObject().SetActive(false);
        sphere->SetRadius(sphere->radius() + 0.25f);
        sphere->SetTrigger(trigger);
        ball->transform().SetPosition({3, 2, 0});
        // Without this the speed gained in the trigger round's fall would carry over into the next
        // one.
        ball->SetVelocity({0, 0, 0});
        ball->gameObject().SetActive(true);
        FixedSteps(100);
        if (trigger)
            EXPECT_LT(ball->transform().position().y, -1);  // a trigger body falls through
        else
            EXPECT_NEAR(ball->transform().position().y, sphere->radius(), 0.05f);
        EXPECT_NEAR(ball->transform().position().x, 3, 0.05f);
    }
    ball->gameObject().SetActive(false);
    Destroy(&ball->gameObject());
    FixedSteps(1);
    RaycastHit hit;
    // The ball had come to rest at x = 3, right under this ray, so a leftover of it would be hit
    // before the floor.
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndMovePositionAndPushesADynamicOne) {
    auto* pusher = MakeBall("Pusher", {0, 0, 0});
    pusher->SetKinematic(true);
    auto* ball = MakeBall("Ball", {1.2f, 0, 0});
    // 25 moves of 0.04 m bring the pusher to x = 1. Both radii are 0.5, so contact starts near x =
    // 0.2 and a ball pushed along ends close to x = 2.
    for (int i = 0; i < 25; ++i) {
        pusher->MovePosition(pusher->position() + Vector3(0.04f, 0, 0));
        FixedSteps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(ball->transform().position().x, 1.8f);  // pushed ahead of it
    pusher->transform().SetPosition({-5, 0, 0});
    RaycastHit hit;
    FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast({-8, 0, 0}, {1, 0, 0}, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name(), "Pusher");
}

// Bullet's box of a body that stood still for seconds is kept, not worked out again; once the body
// moves, the box goes with it.
TEST_F(BodyTest, AShelfThatStoodStillCatchesWhatItIsMovedUnderAndDropsWhatItHeld) {
    auto* shelf = MakeBox("Shelf", {0, 0, 0}, {2, 0.2f, 2})->gameObject().AddComponent<Rigidbody>();
    shelf->SetKinematic(true);
    auto* held = MakeBall("Held", {0, 1, 0});
    held->SetUseGravity(true);
    auto* floating = MakeBall("Floating", {5, 1, 0});
    // Long enough for Held to settle: shelf top at 0.1 plus radius 0.5 gives 0.6.
    FixedSteps(150);
    ASSERT_NEAR(held->transform().position().y, 0.6f, 0.05f);
    shelf->transform().SetPosition({5, 0, 0});
    floating->SetUseGravity(true);
    FixedSteps(100);
    EXPECT_LT(held->transform().position().y, -1);
    EXPECT_NEAR(floating->transform().position().y, 0.6f, 0.05f);
}

TEST_F(BodyTest, FrozenAxesDoNotMove) {
    auto* rb = MakeBall("Ball", {0, 0, 0});
    rb->SetConstraints(kFreezePositionY | kFreezeRotation);
    rb->SetVelocity({1, 1, 0});
    rb->SetAngularVelocity({3, 0, 0});
    FixedSteps(10);
    EXPECT_GT(rb->transform().position().x, 0.1f);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 0);
    EXPECT_LT(Angle(rb->transform().rotation(), kIdentity), 0.01f);
}

TEST_F(BodyTest, JointKeepsAHangingBoneAtItsAnchor) {
    auto* root = MakeBall("Root", {0, 2, 0});
    root->SetKinematic(true);
    auto* bone = MakeBall("Bone", {0, 1, 0});
    bone->SetUseGravity(true);
    // Two radii of 0.5 would touch at 1 m apart; the smaller bone keeps contacts out of the
    // joint's way.
    bone->gameObject().GetComponent<SphereCollider>()->SetRadius(0.2f);
    auto* joint = bone->gameObject().AddComponent<CharacterJoint>();
    joint->connectedBody = root;
    // In the bone's own space: from y = 1 this is y = 2, the root's centre, so the bone has to
    // stay 1 m away as it swings.
    joint->anchor = {0, 1, 0};
    bone->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    FixedSteps(100);
    const float length = glm::length(bone->transform().position() - root->transform().position());
    EXPECT_NEAR(length, 1, 0.05f);
}

}  // namespace
