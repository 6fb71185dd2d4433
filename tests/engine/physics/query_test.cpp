/*
 * Checks raycasts and sphere overlaps against scenes built in code, covering order, layer masks,
 * the trigger rule and surface distances. A test places colliders and queries at once: there is no
 * Step, so a new or changed collider has to count at the next query. Expected distances run to
 * surfaces, not centres. A raycast writes its first hit into a RaycastHit, read after a true
 * result; overlaps fill a caller's buffer or return a vector, nearest first.
 */
#include <gtest/gtest.h>

#include <array>

#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Test;

namespace {

class RaycastTest : public EngineFixture {
protected:
    // Along +z from the origin: a wall at z = 5 and a player capsule at z = 8, each on its own layer.
    void BuildLine(float wallZ, float capsuleZ) {
        // 0.5 m deep, so the near face is at wallZ - 0.25; the capsule's radius puts its surface
        // at capsuleZ - 0.5.
        MakeBox("Wall", {0, 0, wallZ}, {4, 2, 0.5f}, kEnvironmentLayer);
        MakeCapsule("Player", {0, 0, capsuleZ}, kPlayerLayer);
    }
    const int bothLayers = LayerBit(kEnvironmentLayer) | LayerBit(kPlayerLayer);
};

TEST_F(RaycastTest, FirstHitAlongTheRayWinsAndFieldsDescribeIt) {
    struct Case {
        float wallZ, capsuleZ;
        int mask;
        const char* expected;
        float distance;
    };
    const int wall = LayerBit(kEnvironmentLayer), player = LayerBit(kPlayerLayer);
    const Case cases[] = {
        {5, 8, wall | player, "Wall", 4.75f},   // wall first
        {8, 3, wall | player, "Player", 2.5f},  // capsule first
        {5, 8, player, "Player", 7.5f},         // the mask lets the ray through the wall
        {5, 8, 0, nullptr, 0},                  // nothing in the mask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wall " << c.wallZ << " capsule " << c.capsuleZ << " mask " << c.mask);
        // Clears the wall and capsule of the case before, which the ray could meet first.
        SceneManager::Reset();
        BuildLine(c.wallZ, c.capsuleZ);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 5e-3f);  // the convex cast against capsules is millimetre-exact
        EXPECT_NEAR(hit.point.z, c.distance, 5e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
}

TEST_F(RaycastTest, LengthLimitsTheRayAndADegenerateRayHitsNothing) {
    BuildLine(5, 8);
    RaycastHit hit;
    // The wall's face at 4.75 lies between the two lengths.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.7f, bothLayers));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.8f, bothLayers));
    // A zero vector has no direction to normalise; the query answers false.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit, 10, bothLayers));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit, 10, bothLayers));
}

TEST_F(RaycastTest, TriggerRuleFollowsTheQueryThenTheProjectDefault) {
    BuildLine(5, 8);
    // The zone's near face is at z = 1.5, in front of the wall's at 4.75, so whether triggers
    // count decides the first hit.
    MakeBox("Zone", {0, 0, 2}, {4, 2, 1}, kEnvironmentLayer, true);
    RaycastHit hit;
    auto first = [&](QueryTriggerInteraction rule) {
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20, bothLayers, rule) ? hit.collider->gameObject().name()
                                                                                 : std::string("none");
    };
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Wall");
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Wall");
    // An explicit Collide outranks the project default that UseGlobal follows.
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
}

TEST_F(RaycastTest, DisabledColliderAndLayerChangeTakeEffectAtOnce) {
    BuildLine(5, 8);
    auto* wall = GameObject::Find("Wall");
    RaycastHit hit;
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20, bothLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "Player");
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    // Layer 3 matches neither bit of the mask, so the wall drops out again although it is enabled.
    wall->SetLayer(3);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20, bothLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "Player");
}

TEST_F(RaycastTest, RayHitsColliderCarriedByARigidbodyAtItsCentreOffset) {
    auto* capsule = MakeCapsule("Guard", {0, 0, 6}, kPlayerLayer);
    capsule->SetCenter({0, 1, 0});
    capsule->gameObject().AddComponent<Rigidbody>()->SetKinematic(true);
    RaycastHit hit;
    // With its centre raised to y = 1 the capsule covers y from 0 to 2; without the offset it
    // would start at -1 and this ray would hit it.
    EXPECT_FALSE(Physics::Raycast({0, -0.9f, 0}, {0, 0, 1}, hit, 20));  // below the offset capsule
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidbody(), capsule->attachedRigidbody());
    EXPECT_NEAR(hit.distance, 5.5f, 5e-3f);
}

class OverlapTest : public EngineFixture {};

TEST_F(OverlapTest, ResultsComeNearestFirstFilteredByMaskAndTriggerRule) {
    MakeSphere("Far", {3, 0, 0}, 0.5f, kPlayerLayer);      // surface at 2.5
    MakeSphere("Near", {0, 0, 1.5f}, 0.5f, kPlayerLayer);  // surface at 1
    MakeSphere("TieA", {-2, 0, 0}, 0.5f, kPlayerLayer);    // surface at 1.5
    MakeSphere("TieB", {0, 0, -2}, 0.5f, kPlayerLayer);    // surface at 1.5, made later
    MakeBox("Wall", {0, 0, 2}, {1, 1, 1}, kEnvironmentLayer);
    MakeBox("Zone", {0, 0, 0}, {1, 1, 1}, kPlayerLayer, true);
    MakeSphere("Outside", {5, 0, 0}, 0.5f, kPlayerLayer);
    // Filled up to the returned count, which is how far names(n) reads.
    std::array<Collider*, 8> buffer{};
    auto names = [&](int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(buffer[i]->gameObject().name());
        return out;
    };
    const int player = LayerBit(kPlayerLayer);
    // Wall fails the mask, Zone the trigger rule, and Outside starts 4.5 m away, past the radius
    // of 3.
    int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 3, buffer, player, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(names(n), (std::vector<std::string>{"Near", "TieA", "TieB", "Far"}));
    // Zone contains the query's centre, so its distance is 0 and it comes first.
    n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 3, buffer, player);  // the default rule hits triggers
    EXPECT_EQ(names(n), (std::vector<std::string>{"Zone", "Near", "TieA", "TieB", "Far"}));
    n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 3, std::span(buffer).first(2), kAllLayers);
    EXPECT_EQ(names(n), (std::vector<std::string>{"Zone", "Near"}));  // a short buffer keeps the nearest
    // The wall's near face is at 1.5, within 1.6, though its centre at 2 is not.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.6f, LayerBit(kEnvironmentLayer)).size(), 1u);
}

TEST_F(OverlapTest, MeshCollidersAndScaledShapesAreMeasuredToTheirSurface) {
    auto* floor = MakeObject("Floor", {0, 0, 0})->AddComponent<MeshCollider>();
    // Two triangles share the diagonal from corner 0 to corner 2 and make a flat 10 x 10 m square
    // at y = 0.
    floor->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3});
    auto* ball = MakeSphere("Ball", {4, 0, 0}, 0.5f);
    // Doubles the radius to 1 m, so the ball reaches from x = 3 to x = 5.
    ball->transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(Physics::OverlapSphere({0, 0.9f, 0}, 1).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 1.1f, 0}, 1).size(), 0u);
    EXPECT_NEAR(ball->ClosestPoint({0, 0, 0}).x, 3, 1e-4f);  // radius 0.5 scaled by 2
    const auto both = Physics::OverlapSphere({2.1f, 0.5f, 0}, 1);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], floor);  // 0.5 away, the ball's surface 0.96
    EXPECT_EQ(both[1], ball);
}

TEST_F(OverlapTest, NegativeRadiusIsAnErrorNotACrash) {
    auto* sphere = MakeSphere("Broken", {0, 0, 3}, -1);
    RaycastHit hit;
    // The broken collider takes no part in queries and is named in the log, while its object stays
    // usable.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_TRUE(LogContains("SphereCollider on 'Broken': radius -1 must not be negative"));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -2).size(), 0u);
    EXPECT_TRUE(LogContains("radius -2 must not be negative"));
    sphere->SetRadius(1);  // fixed values bring it back
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
}

}  // namespace
