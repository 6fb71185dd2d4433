/*
 * Walks NavMeshAgents over a flat baked floor and checks that they keep apart, arrive, and report
 * their remaining distance properly. SetUp builds and bakes the floor, MakeAgent places an agent,
 * and the tests set destinations and then advance time in frames of 0.02 s. Gaps are measured in
 * the floor plane after each frame, so an overlap on the way counts even if the agents part again
 * later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Layers.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// An open 20 x 20 m floor.
class CrowdTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* floor = GameObject::Create("Floor");
        // The box is 1 m high, so its centre at -0.5 puts the top at height 0, where the agents
        // start. It covers -10 to 10 in x and z.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        NavigationSettings settings;
        settings.agentRadius = 0.3f;
        settings.walkableLayers = {"Default"};
        // The bake comes after the floor is in place, and a failure here ends SetUp and the test
        // with it.
        ASSERT_TRUE(NavMesh::Bake(settings));
    }
    // The position is set before the component is added, so the agent starts out at its place on
    // the mesh.
    NavMeshAgent* MakeAgent(const char* name, const Vector3& at, float radius) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->radius = radius;
        return agent;
    }
    // Leaves out height, so a difference in y cannot hide two agents overlapping on the floor.
    static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }
};

// At every avoidance setting: fewer velocities tried must still keep them apart.
TEST_F(CrowdTest, AgentsWhosePathsCrossDoNotOverlapAndBothArrive) {
    struct Case {
        const char* name;
        Vector3 aFrom, aTo, bFrom, bTo;
        float bSpeed;
    };
    // In the second case both agents start 4 m from the origin, where their paths cross, so they
    // get there together. In the third, b has a destination but no speed and stands right on a's
    // straight line.
    const Case cases[] = {
        {"head on", {-6, 0, 0}, {6, 0, 0}, {6, 0, 0}, {-6, 0, 0}, 3.5f},
        {"across", {-4, 0, 0}, {6, 0, 0}, {0, 0, -4}, {0, 0, 6}, 3.5f},
        {"past one standing in the way", {-6, 0, 0}, {6, 0, 0}, {0, 0, 0}, {0, 0, 5}, 0},
    };
    for (const auto avoidance : {ObstacleAvoidanceType::Low, ObstacleAvoidanceType::Medium, ObstacleAvoidanceType::Good,
                                 ObstacleAvoidanceType::High})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << EnumName(avoidance));
            NavMeshAgent* a = MakeAgent("A", c.aFrom, 0.5f);
            NavMeshAgent* b = MakeAgent("B", c.bFrom, 0.4f);
            a->obstacleAvoidanceType = b->obstacleAvoidanceType = avoidance;
            b->speed = c.bSpeed;
            ASSERT_TRUE(a->SetDestination(c.aTo));
            ASSERT_TRUE(b->SetDestination(c.bTo));
            float closest = 1e9f;
            // 400 frames of 0.02 s are 8 s. The longest straight walk is 12 m, about 3.5 s at 3.5
            // m/s, which leaves time for the detour.
            for (int frame = 0; frame < 400; ++frame) {
                Step(0.02f);
                closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
            }
            // With radii of 0.5 and 0.4 the centres must stay at least 0.9 - 0.05 = 0.85 m apart.
            EXPECT_GE(closest, a->radius + b->radius - 0.05f);
            EXPECT_LT(a->remainingDistance(), 0.05f) << "not stuck behind the other";
            // An agent without speed never gets there, so only a moving b has to arrive.
            if (c.bSpeed > 0) {
                EXPECT_LT(b->remainingDistance(), 0.05f);
            }
            Engine::Destroy(&a->gameObject());
            Engine::Destroy(&b->gameObject());
            // A frame runs after the two are destroyed and before the next case places its pair,
            // whose walk they would otherwise disturb.
            Step(0.02f);
        }
}

// A knot: agents on a ring each walk to the opposite point, so all meet in the middle, each with more
// neighbours than the avoidance samples fully; they must still pass without walking into each other.
TEST_F(CrowdTest, AgentsCrossingARingPassThroughTheKnotWithoutOverlapping) {
    struct Case {
        int agents;
        float ring;
        ObstacleAvoidanceType avoidance;
    };
    for (const Case& c : {Case{6, 3, ObstacleAvoidanceType::High}, Case{10, 4, ObstacleAvoidanceType::High},
                          Case{10, 4, ObstacleAvoidanceType::Low}}) {
        SCOPED_TRACE(testing::Message() << c.agents << " agents, " << EnumName(c.avoidance));
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < c.agents; ++i) {
            // Spreads the agents evenly round the circle. With ten on a 4 m ring, neighbours start
            // about 2.5 m apart, well clear of each other.
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(c.agents);
            const Vector3 at(c.ring * std::cos(angle), 0, c.ring * std::sin(angle));
            NavMeshAgent* agent = MakeAgent("Ring", at, 0.4f);
            agent->obstacleAvoidanceType = c.avoidance;
            // The opposite point is the start mirrored through the centre, so each straight path
            // is twice the ring radius long, 8 m on the larger ring.
            ASSERT_TRUE(agent->SetDestination(-at));
            agents.push_back(agent);
        }
        float deepest = 0;  // the largest overlap of two agents seen
        for (int frame = 0; frame < 750; ++frame) {
            Step(0.02f);
            // Visits each pair once, 45 pairs for ten agents. The 0.8 is the sum of two radii of
            // 0.4, so centres 0.75 m apart count as an overlap of 0.05; pairs further apart give a
            // negative number and leave the maximum alone.
            for (size_t i = 0; i < agents.size(); ++i)
                for (size_t j = i + 1; j < agents.size(); ++j)
                    deepest = std::max(deepest, 0.8f - Flat(agents[i]->transform().position(),
                                                            agents[j]->transform().position()));
        }
        EXPECT_LT(deepest, 0.1f);
        for (NavMeshAgent* agent : agents) {
            EXPECT_LT(agent->remainingDistance(), 0.05f) << "not stuck in the knot";
            Engine::Destroy(&agent->gameObject());
        }
        Step(0.02f);
    }
}

TEST_F(CrowdTest, RemainingDistanceFollowsTheWalkAndAnAgentWithoutSpeedNeverArrives) {
    NavMeshAgent* walker = MakeAgent("Walker", {-8, 0, -8}, 0.3f);
    NavMeshAgent* still = MakeAgent("Still", {8, 0, 8}, 0.3f);
    still->speed = 0;
    EXPECT_EQ(walker->remainingDistance(), 0) << "no path yet";
    EXPECT_FALSE(walker->SetDestination({40, 0, 40})) << "off the mesh";
    // The refused request must not leave a path or a distance behind.
    EXPECT_EQ(walker->remainingDistance(), 0);
    ASSERT_TRUE(walker->SetDestination({8, 0, -8}));
    ASSERT_TRUE(still->SetDestination({8, 0, 2}));
    EXPECT_NEAR(walker->remainingDistance(), 16, 0.05f);
    EXPECT_NEAR(still->remainingDistance(), 6, 0.05f);
    StepFor(2);
    // Ramped up at 8 m/s² to 3.5 m/s, then cruising: a frame later than the request, each step lands.
    const float walked = 16 - walker->remainingDistance();
    // In numbers: 7 m at full speed for 2 s, less 12.25 / 16 = 0.77 m lost while speeding up, less
    // 0.07 m for the one late frame, gives about 6.16 m.
    EXPECT_NEAR(walked, 3.5f * 2 - 3.5f * 3.5f / (2 * 8) - 3.5f * 0.02f, 0.1f);
    EXPECT_NEAR(walked, Flat(walker->transform().position(), {-8, 0, -8}), 1e-3f) << "a straight path";
    StepFor(6);
    EXPECT_LT(walker->remainingDistance(), 1e-3f);
    // Arriving does not clear the path, so hasPath alone cannot tell whether an agent is still
    // walking.
    EXPECT_TRUE(walker->hasPath());
    // Without speed the agent keeps its path and its full distance, and its velocity is exactly
    // zero, not just small.
    EXPECT_NEAR(still->remainingDistance(), 6, 0.05f);
    EXPECT_TRUE(still->hasPath());
    EXPECT_EQ(glm::length(still->velocity()), 0);
}

TEST_F(CrowdTest, AWarpedOrReEnabledAgentWalksOnFromWhereItIs) {
    NavMeshAgent* agent = MakeAgent("Agent", {-5, 0, 0}, 0.3f);
    ASSERT_TRUE(agent->Warp({5, 0, 5}));
    Step(0.02f);
    ASSERT_TRUE(agent->SetDestination({5, 0, -5}));
    agent->SetEnabled(false);
    // While disabled, the agent must stay where the warp put it, although it has a destination.
    Step(0.02f, 10);
    EXPECT_NEAR(Flat(agent->transform().position(), {5, 0, 5}), 0, 1e-3f);
    // No new SetDestination follows, so the one given before the pause must still hold. The 10 m
    // take about 3 s at 3.5 m/s, within the 5 s allowed.
    agent->SetEnabled(true);
    StepFor(5);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, -5}), 0.05f);
}

}  // namespace
