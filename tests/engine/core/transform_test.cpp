/*
 * Checks the rotation and scalar helpers and the transform hierarchy. The maths tests use no scene
 * objects and are plain tests, while the hierarchy tests create objects and so run in the engine
 * fixture. Vectors are compared component by component within a tolerance, because rotations are
 * subject to floating-point rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, PositiveTurnAboutUpTurnsRight) {
    ExpectNear(Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectNear(Euler(90, 0, 0) * Vec3::forward, Vec3::down);  // positive pitch looks down
    ExpectNear(AngleAxis(-90, Vec3::up) * Vec3::forward, Vec3::left);
}

TEST(MathTest, EulerRoundTrips) {
    // The angles that come back lie between 0 and 360: 270 and 350 return as themselves, not as
    // -90 and -10.
    for (Vector3 e : {Vector3{0, 0, 0}, Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 135, 0}, Vector3{350, 10, 5}}) {
        ExpectNear(ToEuler(Euler(e)), e, 1e-2f);
    }
}

TEST(MathTest, LookRotationSlerpAndRotateTowards) {
    const Quaternion q = LookRotation(Vec3::right);
    ExpectNear(q * Vec3::forward, Vec3::right);
    ExpectNear(q * Vec3::up, Vec3::up);
    // Halfway between forward and right is the diagonal (1, 0, 1), scaled to length one.
    ExpectNear(Slerp(kIdentity, q, 0.5f) * Vec3::forward, glm::normalize(Vector3{1, 0, 1}));
    // q is 90 degrees from the identity, so a limit of 30 stops on the way and a limit of 200
    // arrives at q.
    EXPECT_NEAR(Angle(RotateTowards(kIdentity, q, 30), kIdentity), 30, 1e-3);
    EXPECT_NEAR(Angle(RotateTowards(kIdentity, q, 200), q), 0, 1e-3);  // never overshoots
    ExpectNear(LookRotation(Vec3::up) * Vec3::forward, Vec3::up);     // degenerate up still works
}

TEST(MathTest, ScalarHelpers) {
    // The result is the shortest signed way round: from 350 to 10 is +20 across zero, not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(MoveTowards(0.f, 1.f, 0.25f), 0.25f);
    // 0.9 + 0.25 would be 1.15, so the result stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.f, 0.25f), 1.f);
    // The range from 2 to 2 is empty and would mean dividing by zero; the answer is 0.
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 5), 0);
    // 1.5 goes up to 1 and then 0.5 back down, which leaves 0.5.
    EXPECT_FLOAT_EQ(PingPong(1.5f, 1), 0.5f);
}

using TransformTest = Test::EngineFixture;

TEST_F(TransformTest, HierarchyComposesAndSetParentKeepsWorldPose) {
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // The parent scales the local (0, 0, 1) to length 2, turns it onto the x axis and adds its own
    // 10, which gives 12.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), Vec3::right);
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // With true the world pose is kept, so the child's local scale becomes the 2 that it used to
    // get from its parent.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().localScale(), {2, 2, 2});
    // With false the local numbers are kept instead: (12, 0, 0) is now read relative to the
    // parent.
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().localPosition(), {12, 0, 0});
    EXPECT_EQ(child->Path(), "P/C");
    EXPECT_EQ(parent->transform().Find("C"), &child->transform());
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    // Accepting this would close a loop between a and b, so the call leaves a without a parent.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

}  // namespace
