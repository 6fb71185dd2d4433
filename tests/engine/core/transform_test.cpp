/*
 * Checks the rotation and scalar helpers and then the transform hierarchy: composing poses,
 * changing parents, kept world values and the active state. Angles are in degrees, forward is +z
 * and right is +x. The math tests need no engine; the others build small hierarchies through the
 * engine fixture. The test of kept values works out the expected matrix from the local values
 * alone, so it does not depend on the stored results it is checking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Compares component by component, so a failure names the axis that is off.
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

// All angles lie from 0 up to 360, the range in which ToEuler answers: a pitch of 350 comes back
// as 350 and not as -10. The tolerance is wider because the result is in degrees.
TEST(MathTest, EulerRoundTrips) {
    for (Vector3 e :
         {Vector3{0, 0, 0}, Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 135, 0}, Vector3{350, 10, 5}}) {
        ExpectNear(ToEuler(Euler(e)), e, 1e-2f);
    }
}

TEST(MathTest, LookRotationSlerpAndRotateTowards) {
    // Turns forward to right, a quarter turn. Half of it points between +x and +z, and a limit of
    // 200 degrees stops at the full 90.
    const Quaternion q = LookRotation(Vec3::right);
    ExpectNear(q * Vec3::forward, Vec3::right);
    ExpectNear(q * Vec3::up, Vec3::up);
    ExpectNear(Slerp(kIdentity, q, 0.5f) * Vec3::forward, glm::normalize(Vector3{1, 0, 1}));
    EXPECT_NEAR(Angle(RotateTowards(kIdentity, q, 30), kIdentity), 30, 1e-3);
    EXPECT_NEAR(Angle(RotateTowards(kIdentity, q, 200), q), 0, 1e-3);  // never overshoots
    // The direction looked along is parallel to up here, which leaves the roll undefined. Only the
    // direction is checked.
    ExpectNear(LookRotation(Vec3::up) * Vec3::forward, Vec3::up);      // degenerate up still works
}

TEST(MathTest, ScalarHelpers) {
    // The shorter way round is taken across 0: from 350 to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(MoveTowards(0.f, 1.f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.f, 0.25f), 1.f);
    // An empty range would mean dividing by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 5), 0);
    // The value rises to the length 1 and turns back, so 1.5 lands on 0.5.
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
    // The local (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and moved by (10,0,0), which gives
    // (12,0,0). In any other order the numbers would differ.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), Vec3::right);
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {12, 0, 0});
    // Without a parent the local scale has to carry the 2 that came from the parent, or the object
    // would shrink.
    ExpectNear(child->transform().localScale(), {2, 2, 2});
    child->transform().SetParent(&parent->transform(), false);
    // With false the local values stay as they are, so (12,0,0) is now read relative to the parent
    // and the world position changes.
    ExpectNear(child->transform().localPosition(), {12, 0, 0});
    EXPECT_EQ(child->Path(), "P/C");
    EXPECT_EQ(parent->transform().Find("C"), &child->transform());
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    // Accepting this would close a loop, and a walk up the parents would never end. The call
    // leaves a as a root.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

// The world values are kept between reads: every change above a transform (a grandparent moved, a
// parent turned or scaled, a new parent) must reach it, and its change count with it.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    GameObject* other = GameObject::Create("Other");
    mid->transform().SetLocalPosition({0, 0, 2});
    leaf->transform().SetLocalPosition({1, 0, 0});
    // No change in the table touches the leaf itself, so every new world value must reach it from
    // above.
    Transform& t = leaf->transform();
    // What the world values must be, from the local values alone.
    const auto expected = [&] {
        glm::mat4 m(1.f);
        std::vector<const Transform*> chain;
        // Inserting at the front puts the root first, because the matrices are multiplied from the
        // root down to the leaf.
        for (const Transform* at = &t; at; at = at->parent()) chain.insert(chain.begin(), at);
        for (const Transform* at : chain)
            m = m * glm::translate(glm::mat4(1.f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
                glm::scale(glm::mat4(1.f), at->localScale());
        return m;
    };
    // The order matters: each change builds on those before it, and moving "Other" affects the
    // leaf only once mid hangs under it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root moved",
         [&] {
             root->transform().SetPosition({5, 1, 0});
         }},
        {"mid turned", [&] { mid->transform().SetLocalRotation(Euler(0, 90, 0)); }},
        {"root scaled",
         [&] {
             root->transform().SetLocalScale({2, 1, 3});
         }},
        {"root turned by Rotate",
         [&] {
             root->transform().Rotate({0, 45, 0});
         }},
        {"mid moved under another parent", [&] { mid->transform().SetParent(&other->transform(), false); }},
        {"the new parent moved",
         [&] {
             other->transform().SetPosition({-3, 0, 7});
         }},
        {"mid a root again, keeping its world pose", [&] { mid->transform().SetParent(nullptr); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)t.position(), (void)t.rotation(), (void)t.localToWorldMatrix();  // kept from before the change
        // Read after the world values, so that the count belongs to a state in which they were
        // fresh.
        const uint64_t before = t.worldChanges();
        change();
        const glm::mat4 m = expected();
        // Only growth is required, since one change may raise the count by more than one.
        EXPECT_GT(t.worldChanges(), before);
        ExpectNear(t.position(), Vector3(m[3]));
        // The w of 0 leaves out the translation, and normalizing removes the scale. Mid turns by a
        // quarter, which keeps its axes along those of the scaled root, so the matrix introduces
        // no skew.
        ExpectNear(t.forward(), glm::normalize(Vector3(m * Vector4(Vec3::forward, 0))));
        Vector3 scale{1, 1, 1};  // lossy: the local scales multiplied, each in its own axes
        for (const Transform* at = &t; at; at = at->parent()) scale *= at->localScale();
        ExpectNear(t.lossyScale(), scale);
        for (int column = 0; column < 4; ++column)
            ExpectNear(Vector3(t.localToWorldMatrix()[column]), Vector3(m[column]));
    }
    const uint64_t settled = t.worldChanges();
    // Code that watches the count to see whether something moved must not be woken by writing the
    // value already there.
    t.SetLocalPosition(t.localPosition());
    EXPECT_EQ(t.worldChanges(), settled) << "setting the same value changes nothing";
}

TEST_F(TransformTest, ActiveInHierarchyFollowsFlagsAndParents) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    GameObject* c = GameObject::Create("C", &b->transform());
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    // Both flags are now off, so turning a on again is not enough for c: every object above it
    // must be on.
    b->SetActive(false);
    a->SetActive(true);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy()) << "b is still off";
    b->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    // Changing the parent alone switches c off, two levels below, without any flag being set.
    b->transform().SetParent(&off->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    off->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    // c leaves while everything above it is on, so turning "Off" off afterwards reaches b but no
    // longer c.
    c->transform().SetParent(nullptr);
    off->SetActive(false);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
}

}  // namespace
