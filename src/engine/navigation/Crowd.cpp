// Local avoidance with Detour's crowd: agents plan their own paths and ask the crowd for velocities;
// the crowd steers them around each other, resolves overlaps and keeps them on the mesh.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/core/Time.h"
#include "engine/navigation/NavMeshQuery.h"

namespace Engine::NavigationInternal {

dtNavMesh* DetourMesh();  // NavMesh.cpp

namespace {

constexpr int kMaxAgents = 512;
constexpr float kMaxAgentRadius = 2.f;
// The agents' own speed changes already respect their acceleration; the crowd turns at once.
constexpr float kCrowdAcceleration = 1000.f;
// Avoidance looks this many radii around an agent; farther agents are not steered around.
constexpr float kNeighbourRadii = 8.f;
// Per ObstacleAvoidanceType, then for agents in a knot: the velocities tried in each round (divisions
// of a ring times rings, and the desired one) and the rounds, each about the best of the last at half
// the spread. High is Detour's own setting.
struct AvoidanceSampling {
    unsigned char divisions, rings, rounds;
};
constexpr AvoidanceSampling kAvoidance[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 2, 5}, {5, 1, 1}};
constexpr int kAvoidanceTypes = 4;
constexpr unsigned char kKnotSampling = kAvoidanceTypes;
static_assert(std::size(kAvoidance) == kAvoidanceTypes + 1 && std::size(kAvoidance) <= DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS);
// Each neighbour adds a circle that every velocity tried is tested against, so a knot multiplies the
// cost. An agent with more neighbours than this (last step) tries six velocities whatever its type: a
// knot is not threaded finely anyway, and separation keeps it apart. The shipped levels' guards never
// meet in such a knot, so their play is the same.
constexpr int kFullySampledNeighbours = 3;

unsigned char AvoidanceFor(int type, int neighbours) {
    if (neighbours > kFullySampledNeighbours) return kKnotSampling;
    return static_cast<unsigned char>(std::clamp(type, 0, kAvoidanceTypes - 1));
}

struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

struct CrowdState {
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    int generation = -1;
    int64_t steppedFrame = -1;
};
CrowdState& C() {
    static CrowdState* c = new CrowdState;
    return *c;
}

// The crowd of the current mesh, made again after every bake; null without a mesh.
dtCrowd* Crowd() {
    CrowdState& c = C();
    if (c.generation != MeshGeneration()) {
        c.generation = MeshGeneration();
        c.crowd.reset();
        if (dtNavMesh* mesh = DetourMesh()) {
            c.crowd.reset(dtAllocCrowd());
            if (!c.crowd->init(kMaxAgents, kMaxAgentRadius, mesh)) c.crowd.reset();
            for (int type = 0; c.crowd && type < static_cast<int>(std::size(kAvoidance)); ++type) {
                dtObstacleAvoidanceParams params = *c.crowd->getObstacleAvoidanceParams(type);
                params.adaptiveDivs = kAvoidance[type].divisions;
                params.adaptiveRings = kAvoidance[type].rings;
                params.adaptiveDepth = kAvoidance[type].rounds;
                c.crowd->setObstacleAvoidanceParams(type, &params);
            }
        }
    }
    return c.crowd.get();
}

dtCrowdAgentParams ParamsFor(const CrowdBody& body, int neighbours, bool moving) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(body.radius, 0.01f, kMaxAgentRadius);
    p.height = std::max(body.height, 0.01f);
    p.maxAcceleration = kCrowdAcceleration;
    p.maxSpeed = std::max(body.maxSpeed, 0.f);
    p.collisionQueryRange = p.radius * kNeighbourRadii;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.obstacleAvoidanceType = AvoidanceFor(body.avoidance, neighbours);
    // Alone, an agent follows its own path exactly; avoidance only bends it when others are near. One
    // that asks for no velocity is given none by the avoidance (its speed bounds the velocities tried),
    // so it skips the sampling; separation still keeps it out of others' way.
    p.updateFlags = neighbours > 0 ? DT_CROWD_SEPARATION | (moving ? DT_CROWD_OBSTACLE_AVOIDANCE : 0) : 0;
    return p;
}

const dtCrowdAgent* AgentOf(const CrowdSlot& slot) {
    dtCrowd* crowd = CrowdValid(slot) ? Crowd() : nullptr;
    return crowd ? crowd->getAgent(slot.index) : nullptr;
}

}  // namespace

bool CrowdValid(const CrowdSlot& slot) { return slot.index >= 0 && slot.generation == MeshGeneration() && Crowd(); }

bool CrowdJoin(CrowdSlot& slot, const Vector3& position, const CrowdBody& body) {
    CrowdLeave(slot);
    dtCrowd* crowd = Crowd();
    if (!crowd) return false;
    const dtCrowdAgentParams params = ParamsFor(body, 0, false);
    const int index = crowd->addAgent(&position.x, &params);
    if (index < 0) return false;
    if (crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {  // no mesh near the position
        crowd->removeAgent(index);
        return false;
    }
    slot = {index, MeshGeneration()};
    return true;
}

void CrowdLeave(CrowdSlot& slot) {
    if (CrowdValid(slot)) Crowd()->removeAgent(slot.index);
    slot = {};
}

void CrowdStepOnce(float dt) {
    CrowdState& c = C();
    dtCrowd* crowd = Crowd();
    if (!crowd || c.steppedFrame == Time::frameCount() || dt <= 0) return;
    c.steppedFrame = Time::frameCount();
    crowd->update(dt, nullptr);
}

void CrowdRequest(const CrowdSlot& slot, const Vector3& velocity, const CrowdBody& body) {
    const dtCrowdAgent* agent = AgentOf(slot);
    if (!agent) return;
    dtCrowd* crowd = Crowd();
    const bool moving = velocity.x != 0 || velocity.y != 0 || velocity.z != 0;
    const dtCrowdAgentParams params = ParamsFor(body, agent->nneis, moving);
    crowd->updateAgentParameters(slot.index, &params);
    crowd->requestMoveVelocity(slot.index, &velocity.x);
}

Vector3 CrowdPosition(const CrowdSlot& slot) {
    const dtCrowdAgent* agent = AgentOf(slot);
    return agent ? Vector3(agent->npos[0], agent->npos[1], agent->npos[2]) : Vector3(0, 0, 0);
}

}  // namespace Engine::NavigationInternal
