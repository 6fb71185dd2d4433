/*
 * Casts rays at small scenes of boxes, round shapes and flat meshes and checks the collider and
 * distance that come back. Single rays are held against numbers worked out by hand and, for masks,
 * triggers and lengths, against Physics::Raycast as well. Fans of rays are then held against
 * single rays, so the fan tests lean on the single-ray ones. The last test changes one scene step
 * by step, and each check builds on the state left by those before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/RayPackets.h"
#include "engine/physics/ShapeQuery.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Test;

namespace {

constexpr float kDeg = 0.017453292f;

// A miss is an empty optional from Cast and the name "none" from NameOf, so one string comparison
// covers both whether a ray hits and what it hits.
class ShapeQueryTest : public EngineFixture {
protected:
    // The first hit as "name@distance", or "none".
    static std::optional<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float length = 10,
                                          int mask = kAllLayers,
                                          QueryTriggerInteraction rule = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        if (!ShapeQuery::Raycast(origin, direction, hit, length, mask, rule)) return std::nullopt;
        return hit;
    }
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->gameObject().name() : "none";
    }
};

// Rays that graze faces or pass just by corners, edges and round sides: the answer is the analytic one,
// to a tenth of a millimetre, on both sides of every edge.
TEST_F(ShapeQueryTest, GrazingAndCornerPassingRaysGetTheAnalyticAnswer) {
    MakeBox("Block", {0, 1, 0}, {4, 2, 1});                                            // faces at x = ±2, z = ±0.5
    MakeBox("Turned", {10, 1, 0}, {2, 2, 2})->transform().SetEulerAngles({0, 45, 0});  // xz tips at 10 ± √2
    auto* capsule = MakeCapsule("Capsule", {20, 1, 0});
    capsule->SetRadius(0.4f);  // body from y 0.4 to 1.6, top at 2
    MakeSphere("Ball", {30, 1, 0}, 0.5f);

    // At this angle the ray sinks 0.00698 per unit. Starting 0.02 off the face z = 0.5 it needs
    // 0.02 / 0.00698 = 2.865 units: from x = -3 it lands at x = -0.135, on the face, but from x =
    // 1 it would land near x = 3.86, past the end at x = 2.
    const float graze = 0.4f * kDeg;
    // diagonal and outward are at right angles, so a ray along diagonal passes the corner at
    // exactly the distance it is shifted along outward. Shifted 0.01 inward, it crosses z = 0.5 at
    // 2.99 and x = 2 at 3.01, a path of 0.02 through the box.
    const Vector3 diagonal = glm::normalize(Vector3(1, 0, -1));
    const Vector3 outward = glm::normalize(Vector3(1, 0, 1));
    const Vector3 corner(2, 1, 0.5f);
    const float tip = 10 + std::sqrt(2.0f);
    // Distance from z = -3 to the near side of a circle centred on z = 0 that the ray passes
    // offset from its middle. The capsule's cap is centred at y = 1.6, so at y = 1.95 the offset
    // is 0.35 and the result 3 - √(0.16 - 0.1225) = 2.806.
    auto chord = [](float radius, float offset) { return 3 - std::sqrt(radius * radius - offset * offset); };
    struct Case {
        const char* what;
        Vector3 origin, direction;
        // Null stands for a miss, and distance is then not read.
        const char* expected;
        float distance;
    };
    const Case cases[] = {
        {"0.4° onto a face", {-3, 1, 0.52f}, {std::cos(graze), 0, -std::sin(graze)}, "Block", 0.02f / std::sin(graze)},
        {"0.4° along a face, off its end", {1, 1, 0.52f}, {std::cos(graze), 0, -std::sin(graze)}, nullptr, 0},
        {"1 cm outside a corner", corner + outward * 0.01f - diagonal * 3.0f, diagonal, nullptr, 0},
        {"1 cm inside a corner", corner - outward * 0.01f - diagonal * 3.0f, diagonal, "Block", 2.99f},
        {"1 cm beside a turned box's edge", {tip + 0.01f, 1, -3}, {0, 0, 1}, nullptr, 0},
        {"1 cm into a turned box's edge", {tip - 0.01f, 1, -3}, {0, 0, 1}, "Turned", 2.99f},
        {"1 mm beside a capsule", {20.401f, 1, -3}, {0, 0, 1}, nullptr, 0},
        {"1 mm into a capsule", {20.399f, 1, -3}, {0, 0, 1}, "Capsule", chord(0.4f, 0.399f)},
        {"through a capsule's cap", {20, 1.95f, -3}, {0, 0, 1}, "Capsule", chord(0.4f, 0.35f)},
        {"1 mm over a capsule's top", {20, 2.001f, -3}, {0, 0, 1}, nullptr, 0},
        {"1 mm beside a sphere", {30.501f, 1, -3}, {0, 0, 1}, nullptr, 0},
        {"1 mm into a sphere", {30.499f, 1, -3}, {0, 0, 1}, "Ball", chord(0.5f, 0.499f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = Cast(c.origin, c.direction, 5);
        ASSERT_EQ(NameOf(hit), c.expected ? c.expected : "none");
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit->point - (c.origin + c.direction * c.distance)), 0, 2e-4f);
        EXPECT_NEAR(glm::length(hit->normal), 1, 1e-4f);
        EXPECT_LT(glm::dot(hit->normal, c.direction), 0) << "the normal faces the ray";
    }
}

// Rays whose every step is exact and that only touch the box: along an edge, or meeting it in a single
// edge or corner point, where the ray enters the box at the very parameter at which it leaves it.
TEST_F(ShapeQueryTest, RaysThatOnlyTouchAnEdgeOrACornerHitIt) {
    MakeBox("Block", {0, 1, 0}, {4, 2, 1});  // x -2..2, y 0..2, z -0.5..0.5
    const float r2 = std::sqrt(2.0f), r3 = std::sqrt(3.0f);
    struct Case {
        const char* what;
        Vector3 origin, direction;
        Vector3 touch;  // where the ray meets the box
    };
    // The ray across the upright edge starts on z = -0.5, reaches x = 2 after √2 and z = 0.5 after
    // the same √2. Its entry and exit are equal, so a test that wants entry strictly below exit
    // would lose it.
    const Case cases[] = {
        {"along the top back edge", {5, 2, 0.5f}, {-1, 0, 0}, {2, 2, 0.5f}},
        {"along the bottom front edge", {-5, 0, -0.5f}, {1, 0, 0}, {-2, 0, -0.5f}},
        {"across an upright edge", {3, 1, -0.5f}, Vector3(-1, 0, 1) / r2, {2, 1, 0.5f}},
        {"across a corner", {3, -1, -0.5f}, Vector3(-1, 1, 1) / r3, {2, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = Cast(c.origin, c.direction, 10);
        ASSERT_EQ(NameOf(hit), "Block");
        EXPECT_NEAR(glm::length(hit->point - c.touch), 0, 1e-5f);
        EXPECT_NEAR(hit->distance, glm::length(c.touch - c.origin), 1e-5f);
    }
}

// Each case is checked against the expected collider and distance, then against Physics::Raycast.
// On the line x = 0, y = 0 the near sides are Zone at z = 1.5, Wall at 4.75 and Player at 7.5;
// mask, trigger rule, start and length decide which of them answers.
TEST_F(ShapeQueryTest, KeepsTheContractOfTheGeneralRayTest) {
    MakeBox("Wall", {0, 0, 5}, {4, 2, 0.5f}, kEnvironmentLayer);
    MakeCapsule("Player", {0, 0, 8}, kPlayerLayer);
    MakeBox("Zone", {0, 0, 2}, {4, 2, 1}, kEnvironmentLayer, true);
    auto* scaled = MakeSphere("Scaled", {10, 0, 0}, 0.5f);
    scaled->transform().SetLocalScale({2, 2, 2});
    scaled->SetCenter({0, 0, 1});  // the centre moves with the scale: (10, 0, 2), radius 1
    auto* floor = MakeObject("Floor", {0, -1, 0}, kEnvironmentLayer)->AddComponent<MeshCollider>();
    // Two triangles form one square at y = -1, both wound so that their normals point up. The
    // level rays at y = 0 never meet it; only the ray dropped from y = 3 does, after 4.
    floor->SetMesh({{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}}, {0, 1, 2, 0, 2, 3});
    const int wall = LayerBit(kEnvironmentLayer), player = LayerBit(kPlayerLayer);
    using Q = QueryTriggerInteraction;
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float length;
        int mask;
        Q rule;
        const char* expected;
        float distance;
    };
    // A length of 4.7 stops 0.05 short of the wall. Direction (0, 0, 7) still gives 4.75, so the
    // distance is in world units, not multiples of the direction.
    const Case cases[] = {
        {"triggers by the project default", {0, 0, 0}, {0, 0, 1}, 20, wall | player, Q::UseGlobal, "Zone", 1.5f},
        {"triggers ignored", {0, 0, 0}, {0, 0, 1}, 20, wall | player, Q::Ignore, "Wall", 4.75f},
        {"the mask lets the ray through the wall", {0, 0, 0}, {0, 0, 1}, 20, player, Q::Ignore, "Player", 7.5f},
        {"a ray starting inside the wall does not hit it",
         {0, 0, 5},
         {0, 0, 1},
         20,
         wall | player,
         Q::UseGlobal,
         "Player",
         2.5f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.7f, wall, Q::Ignore, nullptr, 0},
        {"nothing in the mask", {0, 0, 0}, {0, 0, 1}, 20, 0, Q::UseGlobal, nullptr, 0},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 20, kAllLayers, Q::UseGlobal, nullptr, 0},
        {"no length", {0, 0, 0}, {0, 0, 1}, 0, kAllLayers, Q::UseGlobal, nullptr, 0},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, 20, wall, Q::Ignore, "Wall", 4.75f},
        {"scaled sphere with a centre offset", {10, 0, -5}, {0, 0, 1}, 20, kAllLayers, Q::UseGlobal, "Scaled", 6},
        {"a mesh collider, through the general test", {20, 3, 0}, {0, -1, 0}, 20, kAllLayers, Q::UseGlobal, "Floor", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = Cast(c.origin, c.direction, c.length, c.mask, c.rule);
        ASSERT_EQ(NameOf(hit), c.expected ? c.expected : "none");
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        }
        RaycastHit general;
        const bool generalFound = Physics::Raycast(c.origin, c.direction, general, c.length, c.mask, c.rule);
        EXPECT_EQ(generalFound, hit.has_value()) << "these rays are not borderline: both tests agree";
        if (generalFound && hit) {
            EXPECT_EQ(general.collider, hit->collider);
        }
    }
}

// The fan tests run on both lane paths: four lanes (SSE4.1, NEON, wasm SIMD128) and the widest here.
class FanLanesTest : public ShapeQueryTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ShapeQueryTest::SetUp();
        RayPackets::UseLanes(GetParam());
    }
    void TearDown() override {
        // The lane count is not held by the fixture, so without this a later test in the same
        // process would run with the last parameter.
        RayPackets::UseLanes(RayPackets::WidestLanes());
        ShapeQueryTest::TearDown();
    }
    // Each fan answer is the one of the single ray in its direction.
    static void ExpectLikeSingleRays(const Vector3& origin, const std::vector<Vector3>& directions,
                                     const std::vector<ShapeQuery::FanHit>& hits, float length, int mask = kAllLayers,
                                     QueryTriggerInteraction rule = QueryTriggerInteraction::UseGlobal) {
        for (size_t i = 0; i < directions.size(); ++i) {
            SCOPED_TRACE(i);
            const auto single = Cast(origin, directions[i], length, mask, rule);
            ASSERT_EQ(hits[i].collider != nullptr, single.has_value());
            if (!single) continue;
            EXPECT_EQ(hits[i].collider, single->collider);
            // Compared with no tolerance: the fan and the single ray must arrive at the same
            // float, so a change to the arithmetic of one has to be matched in the other.
            EXPECT_EQ(hits[i].distance, single->distance);
        }
    }
};

// A fan answers each of its rays exactly as a single ray would, whatever the mask and trigger rule, and
// sees a layer switched between two fans.
TEST_P(FanLanesTest, FanRaysAnswerAsSingleRays) {
    // UseLanes is expected to cap the request, so where the widest is 4 the run for 8 repeats the
    // one for 4 and passes.
    ASSERT_EQ(RayPackets::Lanes(), std::min(GetParam(), RayPackets::WidestLanes()));
    MakeBox("Wall", {0, 0, 3}, {4, 2, 0.5f}, kEnvironmentLayer);
    MakeBox("Zone", {-2, 0, 1}, {1, 2, 1}, kEnvironmentLayer, true);
    MakeCapsule("Player", {2, 0, -2}, kPlayerLayer);
    MakeSphere("Ball", {-3, 0, -3}, 0.5f);
    auto* floor = MakeObject("Floor", {0, -1, 0}, kEnvironmentLayer)->AddComponent<MeshCollider>();
    floor->SetMesh({{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}}, {0, 1, 2, 0, 2, 3});
    const Vector3 origin(0.1f, 0, 0);
    std::vector<Vector3> directions;
    // Degree 0 points along +z. Every seventh ray slopes down and is longer than 1; with nothing
    // in its way it meets the floor at y = -1 after twice its direction, about 2.24 away.
    for (int degree = 0; degree < 360; ++degree)
        directions.emplace_back(std::sin(degree * kDeg), degree % 7 == 0 ? -0.5f : 0.0f, std::cos(degree * kDeg));
    directions.push_back({0, 0, 0});
    directions.push_back({0, 0, 7});
    std::vector<ShapeQuery::FanHit> hits(directions.size());
    auto expectLikeSingleRays = [&](int mask, QueryTriggerInteraction rule) {
        ShapeQuery::RaycastFan(origin, directions, hits, 5, mask, rule);
        ExpectLikeSingleRays(origin, directions, hits, 5, mask, rule);
    };
    using Q = QueryTriggerInteraction;
    const int wall = LayerBit(kEnvironmentLayer), player = LayerBit(kPlayerLayer);
    for (auto [mask, rule] :
         {std::pair{kAllLayers, Q::UseGlobal}, {wall | player, Q::Ignore}, {player, Q::Collide}, {0, Q::Collide}})
        expectLikeSingleRays(mask, rule);
    ShapeQuery::RaycastFan(origin, directions, hits, 0, kAllLayers);
    EXPECT_TRUE(std::ranges::none_of(hits, [](const ShapeQuery::FanHit& h) { return h.collider; })) << "no length";

    expectLikeSingleRays(wall, Q::Ignore);
    // Ray 1 is level and reaches the wall at z = 2.75. Ray 0 would not do: it slopes down and
    // meets the floor at z = 2.
    ASSERT_NE(hits[1].collider, nullptr);
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Wall");
    // No step or sync stands between the layer change and the next fan, so the fan has to notice
    // the new layer at once.
    GameObject::Find("Wall")->SetLayer(kPlayerLayer);
    expectLikeSingleRays(wall, Q::Ignore);
    EXPECT_EQ(hits[1].collider, nullptr) << "the wall left the mask";
}

// Fan rays go eight at a time through the boxes that keep to the world's axes; those that start on a
// face, run along one, pass exactly through a corner or move along one axis only answer as single rays
// do, beside turned boxes and round shapes tested ray by ray.
TEST_P(FanLanesTest, FanRaysOnFacesEdgesAndCornersAnswerAsSingleRays) {
    const Vector3 origin(0, 1, 0);
    MakeBox("Ledge", {0, 0.5f, 3}, {2, 1, 1});      // top face at the rays' height
    MakeBox("Corner", {3.5f, 1, 3.5f}, {1, 2, 1});  // corner (3, 3) on the diagonal
    MakeBox("Side", {-1, 1, -5}, {2, 2, 2});        // face x = 0 through the origin
    MakeBox("Ceiling", {0, 3.5f, 0}, {2, 1, 2});
    MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    MakeBox("Around", origin, {0.2f, 0.2f, 0.2f});  // the rays start inside it
    MakeBox("Turned", {-4, 1, 2}, {1, 2, 1})->transform().SetEulerAngles({0, 30, 0});
    MakeSphere("Ball", {3, 1, -3}, 0.5f);
    const float r2 = std::sqrt(0.5f);
    // Rays 0 to 7 run along y only, 8 to 11 along z and x, and 12 to 15 are the level diagonals.
    // The ray indices in the Expected table count on this order.
    std::vector<Vector3> directions = {{0, 1, 0},   {0, -1, 0},   {0, 7, 0},    {0, -0.5f, 0}, {0, 1, 0}, {0, -1, 0},
                                       {0, 2, 0},   {0, -3, 0},   {0, 0, 1},    {0, 0, -1},    {1, 0, 0}, {-1, 0, 0},
                                       {r2, 0, r2}, {-r2, 0, r2}, {r2, 0, -r2}, {-r2, 0, -r2}};
    for (int degree = 0; degree < 360; degree += 3)
        directions.emplace_back(std::sin(degree * kDeg), (degree % 9) * 0.1f - 0.4f, std::cos(degree * kDeg));
    directions.emplace_back(0, 0, 0);  // 137 rays: the last packet is part filled
    std::vector<ShapeQuery::FanHit> hits(directions.size());
    ShapeQuery::RaycastFan(origin, directions, hits, 8, kAllLayers);
    ExpectLikeSingleRays(origin, directions, hits, 8);
    struct Expected {
        size_t ray;
        const char* name;
        float distance;
    };
    // Agreement alone could hide the same mistake in both paths, so five answers are also checked
    // by number. The ceiling's underside at y = 3 is 2 above the origin; Side is met at z = -4 by
    // a ray running along its face x = 0.
    for (const Expected& e :
         {Expected{0, "Ceiling", 2}, {1, "Ground", 1}, {8, "Ledge", 2.5f}, {9, "Side", 4}, {12, "Corner", 3 / r2}}) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(hits[e.ray].collider, nullptr);
        EXPECT_EQ(hits[e.ray].collider->gameObject().name(), e.name);
        EXPECT_NEAR(hits[e.ray].distance, e.distance, 1e-5f);
    }
}

// A fan packed once answers as single rays wherever it is cast from, and follows the world as it moves;
// one packed with no reach answers nothing.
TEST_P(FanLanesTest, AFanPackedOnceAnswersAsSingleRaysFromEveryOrigin) {
    auto* wall = MakeBox("Wall", {0, 1, 3}, {4, 2, 0.5f}, kEnvironmentLayer);
    MakeBox("Pillar", {-2, 1, -1}, {1, 2, 1}, kEnvironmentLayer);
    MakeCapsule("Player", {2, 0, -2}, kPlayerLayer);
    std::vector<Vector3> directions;
    for (int degree = 0; degree < 360; degree += 2)
        directions.emplace_back(std::sin(degree * kDeg), 0, std::cos(degree * kDeg));
    directions.emplace_back(0, 0, 0);
    ShapeQuery::FanRays rays;
    ASSERT_TRUE(rays.Pack(directions, 6));
    std::vector<ShapeQuery::FanHit> hits(directions.size());
    auto expectLikeSingleRays = [&](const Vector3& origin) {
        ShapeQuery::RaycastFan(origin, rays, hits);
        ExpectLikeSingleRays(origin, directions, hits, 6);
    };
    // The third origin lies inside the wall, which spans z 2.75 to 3.25; the last is more than 6
    // from everything, so all its rays miss.
    for (const Vector3& origin : {Vector3(0, 1, 0), Vector3(-3.5f, 1, 1), Vector3(0.5f, 1, 2.9f), Vector3(20, 1, 20)}) {
        SCOPED_TRACE(origin.x);
        expectLikeSingleRays(origin);
    }
    // The rays are not packed again: only the world changes. The wall's near face moves to z =
    // 1.25.
    wall->transform().SetPosition({0, 1, 1.5f});
    Physics::SyncTransforms();
    expectLikeSingleRays({0, 1, 0});
    ASSERT_NE(hits[0].collider, nullptr);
    EXPECT_NEAR(hits[0].distance, 1.25f, 1e-5f) << "the moved wall";

    // Pack answers a zero reach with false, and the cast after it must still clear hits, which
    // hold colliders from the cast before.
    ASSERT_FALSE(rays.Pack(directions, 0));
    ShapeQuery::RaycastFan({0, 1, 0}, rays, hits);
    EXPECT_TRUE(std::ranges::none_of(hits, [](const ShapeQuery::FanHit& h) { return h.collider; })) << "no length";
}

INSTANTIATE_TEST_SUITE_P(Lanes, FanLanesTest, ::testing::Values(4, 8), [](const ::testing::TestParamInfo<int>& param) {
    return "Lanes" + std::to_string(param.param);
});

// Once turned, the wall answers 7, since it stands at z = 9 and reaches 2 towards the ray. Each
// later 7 therefore means that the ray did not see the nearer object.
TEST_F(ShapeQueryTest, CollidersChangedAtRunTimeAreSeen) {
    auto* wall = MakeBox("Wall", {0, 0, 5}, {4, 2, 0.5f}, kEnvironmentLayer);
    const int mask = LayerBit(kEnvironmentLayer);
    auto distance = [&] {
        const auto hit = Cast({0, 0, 0}, {0, 0, 1}, 20, mask);
        // -1 cannot be a real distance, so a miss fails every comparison below.
        return hit ? hit->distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 4.75f, 1e-5f);

    wall->transform().SetPosition({0, 0, 7});
    Physics::SyncTransforms();
    EXPECT_NEAR(distance(), 6.75f, 1e-5f) << "moved, at once after a sync";
    wall->transform().SetPosition({0, 0, 9});
    Step(0.02f);
    EXPECT_NEAR(distance(), 8.75f, 1e-5f) << "moved, from the next frame";
    wall->transform().SetEulerAngles({0, 90, 0});  // now 0.5 wide in x, 4 deep in z
    Step(0.02f);
    EXPECT_NEAR(distance(), 7, 1e-5f) << "turned";

    auto* added = MakeBox("Added", {0, 0, 3}, {1, 1, 1}, kEnvironmentLayer);
    // No sync or step comes before this check or the following ones up to the deactivation:
    // adding, resizing, disabling and changing layers must show at once.
    EXPECT_NEAR(distance(), 2.5f, 1e-5f) << "added";
    added->SetSize({1, 1, 3});
    EXPECT_NEAR(distance(), 1.5f, 1e-5f) << "resized";
    added->SetEnabled(false);
    EXPECT_NEAR(distance(), 7, 1e-5f) << "disabled";
    added->SetEnabled(true);
    // Enabled again first, so that only the layer can explain the miss.
    added->gameObject().SetLayer(3);
    EXPECT_NEAR(distance(), 7, 1e-5f) << "on another layer";
    added->gameObject().SetLayer(kEnvironmentLayer);
    EXPECT_NEAR(distance(), 1.5f, 1e-5f) << "back on the layer";
    added->gameObject().SetActive(false);
    EXPECT_NEAR(distance(), 7, 1e-5f) << "object deactivated";
    // Active again before Destroy, so the earlier deactivation cannot account for the result. The
    // check waits for a step after the Destroy call.
    added->gameObject().SetActive(true);
    Destroy(&added->gameObject());
    Step(0.02f);
    EXPECT_NEAR(distance(), 7, 1e-5f) << "destroyed";

    auto* falling = MakeSphere("Falling", {0, 3, 3}, 0.5f, kEnvironmentLayer);
    falling->gameObject().AddComponent<Rigidbody>();
    EXPECT_NEAR(distance(), 7, 1e-5f) << "above the ray";
    StepFor(0.78f);
    const float y = falling->transform().position().y;
    // These bounds confirm that the ball is level with the ray and keep 0.25 - y * y positive for
    // the root below.
    ASSERT_LT(y, 0.5f) << "the sphere fell through the ray's height";
    ASSERT_GT(y, -0.5f);
    // The ray meets a circle of radius 0.5 at a height y off its middle: y = 0 gives 2.5, y = 0.3
    // gives 3 - 0.4 = 2.6. No SyncTransforms call comes before this cast.
    EXPECT_NEAR(distance(), 3 - std::sqrt(0.25f - y * y), 1e-4f) << "carried by a body the world moves";
}

}  // namespace
