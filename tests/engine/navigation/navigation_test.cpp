/*
 * Bakes small levels made of box colliders into a navigation mesh and checks paths, agent
 * movement, point sampling and bake refusals on them. The settings sort boxes by layer: tops on
 * Default can be walked on, boxes on Obstacle block the way. Colliders have to be in the scene
 * before NavMesh::Bake runs; later queries go through static NavMesh calls, with no mesh object
 * handed around. Agents get a destination first and are then moved by stepping the engine, so
 * tests compare positions between steps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Layers.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// A 20 x 20 m floor with a 10 m wall across its middle (z = 0, x from -5 to 5).
class NavigationTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        settings.agentRadius = 0.3f;
        settings.walkableLayers = {"Default"};
        settings.obstacleLayers = {"Obstacle"};
    }
    // position is the centre of the box: a floor 1 m high has to sit at y = -0.5 for its top to
    // lie at y = 0.
    static BoxCollider* Box(const char* name, const Vector3& position, const Vector3& size, const char* layer) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->SetLayer(Layers::NameToLayer(layer));
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    void BuildLevel() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, "Default");
        // The wall covers z from -0.5 to 0.5 and the floor reaches x = 10 and -10, so 5 m stay
        // open past either end.
        Box("Wall", {0, 1, 0}, {10, 2, 1}, "Obstacle");
        ASSERT_TRUE(NavMesh::Bake(settings));
    }
    NavMeshAgent* MakeAgent(const Vector3& at) {
        auto* go = GameObject::Create("Agent");
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    NavigationSettings settings;
};

TEST_F(NavigationTest, PathBendsAroundTheWallAndTheAgentStopsWithinStoppingDistance) {
    BuildLevel();
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, corners));
    // A straight route has two corners, its start and its end; a third one means a turn.
    ASSERT_GT(corners.size(), 2u);
    bool bends = false;
    for (const Vector3& c : corners) bends |= std::abs(c.x) >= 5;
    EXPECT_TRUE(bends);

    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_GT(agent->remainingDistance(), 10.f);  // longer than the straight 10 m
    float last = agent->remainingDistance();
    // The cap of 500 frames is 10 s at 0.02 s each, so an agent that never arrives ends the loop
    // and fails the check after it.
    for (int frame = 0; frame < 500 && agent->remainingDistance() > agent->stoppingDistance; ++frame) {
        Step(0.02f);
        const Vector3 p = agent->transform().position();
        ASSERT_FALSE(std::abs(p.x) < 5 && std::abs(p.z) < 0.5f) << "walked through the wall at " << p.x << "," << p.z;
        ASSERT_LE(agent->remainingDistance(), last + 1e-4f);
        last = agent->remainingDistance();
    }
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
    EXPECT_NEAR(glm::length(agent->transform().position() - Vector3(0, 0, 5)), 0.5f, 0.1f);
    const Vector3 before = agent->transform().position();
    Step(0.02f, 10);
    EXPECT_EQ(agent->transform().position(), before);  // arrived agents stay put
    // Height is dropped so that just the heading counts; a dot product above 0.95 means within
    // about 18 degrees of the last leg.
    const Vector3 lastLeg = corners.back() - corners[corners.size() - 2];
    EXPECT_GT(glm::dot(agent->transform().forward(), glm::normalize(Vector3(lastLeg.x, 0, lastLeg.z))), 0.95f);
}

TEST_F(NavigationTest, AgentsThatMayNotMoveStayWhereTheyAre) {
    BuildLevel();
    NavMeshAgent* still = MakeAgent({-2, 0, -5});
    still->speed = 0;
    NavMeshAgent* disabled = MakeAgent({2, 0, -5});
    NavMeshAgent* stopped = MakeAgent({4, 0, -5});
    // All three get a path before two of them are held back, so standing still can't be put down
    // to a missing route.
    for (NavMeshAgent* a : {still, disabled, stopped}) ASSERT_TRUE(a->SetDestination({-8, 0, -8}));
    disabled->SetEnabled(false);
    stopped->SetStopped(true);
    const Vector3 starts[] = {still->transform().position(), disabled->transform().position(),
                              stopped->transform().position()};
    Step(0.02f, 100);
    EXPECT_EQ(still->transform().position(), starts[0]);
    EXPECT_EQ(disabled->transform().position(), starts[1]);
    EXPECT_EQ(stopped->transform().position(), starts[2]);
    // No new SetDestination here: the path has to outlast the stop for the agent to set off again.
    stopped->SetStopped(false);
    Step(0.02f, 10);
    EXPECT_NE(stopped->transform().position(), starts[2]);
    stopped->ResetPath();
    EXPECT_FALSE(stopped->hasPath());
    EXPECT_EQ(stopped->remainingDistance(), 0);
}

TEST_F(NavigationTest, SamplingFindsTheNearestPointInsideTheLimitOnly) {
    BuildLevel();
    struct Case {
        Vector3 source;
        float maxDistance;
        int areaMask;
        bool found;
    };
    // Inside the wall at the origin the nearest mesh is about 0.5 + 0.3 = 0.8 m away, half the
    // wall's depth plus the agent's radius: out of reach for 0.5, within reach for 2. From x = 30
    // a limit of 5 ends at x = 25, short of the floor's edge at 10.
    const Case cases[] = {
        {{3, 2, -4}, 3, kAllAreas, true},     // above the floor
        {{0, 0, 0}, 0.5f, kAllAreas, false},  // inside the wall, the mesh is farther away
        {{0, 0, 0}, 2, kAllAreas, true},     {{30, 0, 0}, 5, kAllAreas, false},  // beyond the floor's edge
        {{3, 0, -4}, 1, 0, false},                                               // no area in the mask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.x << "," << c.source.y << "," << c.source.z << " within "
                                        << c.maxDistance);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_NEAR(hit.position.y, 0, 0.1f);
            // For the origin the point has to be at least 0.5 + 0.3 - 0.1 = 0.7 m from the wall's
            // middle line; the other sources get a bound of 0, which any z meets.
            EXPECT_GE(std::abs(hit.position.z), c.source == Vector3(0) ? 0.5f + settings.agentRadius - 0.1f : 0.f);
        } else {
            // A miss hands the source back as the position.
            EXPECT_EQ(hit.position, c.source);
        }
    }
}

TEST_F(NavigationTest, APathExistsAroundAWallButNotIntoASealedRoomOrWithoutAMesh) {
    EXPECT_FALSE(NavMesh::PathExists({0, 0, -5}, {0, 0, 5}));  // no mesh yet
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, "Default");
    Box("Wall", {0, 1, 0}, {10, 2, 1}, "Obstacle");
    // A 3 x 3 m room in the corner, walled on every side.
    Box("RoomN", {7, 1, 9.5f}, {5, 2, 0.5f}, "Obstacle");
    Box("RoomS", {7, 1, 5.5f}, {5, 2, 0.5f}, "Obstacle");
    // The side walls run from z = 5.25 to 9.75, the outer edges of the other two, so the corners
    // overlap and leave no gap.
    Box("RoomW", {4.75f, 1, 7.5f}, {0.5f, 2, 4.5f}, "Obstacle");
    Box("RoomE", {9.25f, 1, 7.5f}, {0.5f, 2, 4.5f}, "Obstacle");
    ASSERT_TRUE(NavMesh::Bake(settings));
    EXPECT_TRUE(NavMesh::PathExists({0, 0, -5}, {0, 0, 5}));        // around the wall
    EXPECT_TRUE(NavMesh::PathExists({-3, 0, -2}, {-3.2f, 0, -2}));  // on one polygon
    EXPECT_FALSE(NavMesh::PathExists({0, 0, -5}, {7, 0, 7.5f}));    // into the sealed room
    EXPECT_FALSE(NavMesh::PathExists({0, 0, -5}, {40, 0, 0}));      // far off the mesh
    EXPECT_FALSE(NavMesh::PathExists({0, 0, -5}, {0, 0, 5}, 0));    // no area in the mask
}

struct BadBake {
    const char* name;
    float floorSize;  // 0: no floor, only the wall
    // May be null, which keeps the fixture's settings; a plain function pointer, so the table's
    // lambdas can't capture.
    void (*change)(NavigationSettings&);
    const char* expected;  // what the logged message says after the scene's name
};

// googletest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const BadBake& c, std::ostream* out) { *out << c.name; }

// NavigationTest already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class BadBakeTest : public NavigationTest, public ::testing::WithParamInterface<BadBake> {};

TEST_P(BadBakeTest, IsRefusedWithAMessageNamingTheSceneAndLeavesNoMesh) {
    const BadBake& c = GetParam();
    Box("Wall", {0, 1, 0}, {10, 2, 1}, "Obstacle");
    if (c.floorSize > 0) Box("Floor", {0, -0.5f, 0}, {c.floorSize, 1, c.floorSize}, "Default");
    if (c.change) c.change(settings);
    EXPECT_FALSE(NavMesh::Bake(settings));
    const std::string prefix = "navmesh bake of scene '" + SceneManager::GetActiveScene().name() + "': ";
    EXPECT_TRUE(LogContains(prefix + c.expected)) << "no log line has: " << prefix + c.expected;
    EXPECT_FALSE(NavMesh::HasData());
    NavMeshAgent* agent = MakeAgent({0, 0, -5});
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    Step(0.02f, 3);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10));
}

// The limit of 9000000 cells equals 3000 x 3000, a 300 m square at 0.1 m. A 200 m level fits at
// 0.1 m, but at 0.05 m it needs 4000 x 4000 = 16000000.
const BadBake kBadBakes[] = {
    {"NoWalkableTop", 0, nullptr, "no walkable area"},
    {"NegativeRadius", 20, [](NavigationSettings& s) { s.agentRadius = -1; },
     "field 'agentRadius': -1 must be positive"},
    {"UnknownLayer", 20, [](NavigationSettings& s) { s.walkableLayers = {"Floorz"}; },
     "field 'walkableLayers': no layer is named 'Floorz'"},
    // Refused before anything is allocated; the grid size would overflow Recast's int on the largest.
    {"FiveKilometres", 5000, nullptr,
     "the level is 5000 x 5000 m, 50000 x 50000 cells of 0.1 m: a bake may use at most 9000000 cells"},
    {"TwoToThe31Metres", 2147483648.f, nullptr,
     "the level is 2147483648 x 2147483648 m, 21474836161 x 21474836161 cells"},
    {"HalfTheCellSizeOnTheLargestLevel", 200, [](NavigationSettings& s) { s.cellSize = 0.05f; },
     "the level is 200 x 200 m, 4000 x 4000 cells of 0.05 m"},
    // Cell sizes from broken settings: Recast would read outside an empty grid, or the agent's size in
    // cells would overflow an int.
    {"CellLargerThanTheLevel", 20, [](NavigationSettings& s) { s.cellSize = 1e19f; },
     "the level is 20 x 20 m, less than a cell of 1e+19 m across"},
    {"CellHeightBelowAMillimetre", 20, [](NavigationSettings& s) { s.cellHeight = 1e-40f; },
     "field 'cellHeight': 1e-40 m is finer than the 0.001 m a cell may be"},
    {"AgentTallerThanAnyColumnOfCells", 20, [](NavigationSettings& s) { s.agentHeight = 1e30f; },
     "field 'agentHeight': 1e+30 m is more than 4096 cells of"},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, BadBakeTest, ::testing::ValuesIn(kBadBakes),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(NavigationTest, TheLargestRealLevelStillBakes) {
    Box("Floor", {0, -0.5f, 0}, {200, 1, 200}, "Default");
    EXPECT_TRUE(NavMesh::Bake(settings));
}

TEST_F(NavigationTest, LoadingASceneBakesItsMesh) {
    RegisterNavigationTypes();
    SceneManager::SetSceneList({"Level"});
    SceneManager::SetBuilder([](Scene& scene) {
        auto* floor = scene.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({8, 1, 8});
        return std::string();
    });
    // No Bake call in this test: the mesh has to come from the load, made from the floor the
    // builder put in the scene.
    ASSERT_EQ(SceneManager::LoadSceneNow("Level"), "");
    EXPECT_TRUE(NavMesh::HasData());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 1}, hit, 0.5f));
}

}  // namespace
