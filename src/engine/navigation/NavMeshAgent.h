#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshQuery.h"

namespace Engine {

// How many velocities the crowd tries, in rounds each finer than the last, when it steers an agent round
// others near it: more find a better way past, fewer cost less.
enum class ObstacleAvoidanceType { Low = 0, Medium = 1, Good = 2, High = 3 };
VELMORA_ENUM(ObstacleAvoidanceType, {"Low", 0}, {"Medium", 1}, {"Good", 2}, {"High", 3})

// Walks its object along navmesh paths in Update (game time), turning towards where it goes. Agents
// share the mesh's crowd, which steers them around each other and keeps them from overlapping.
// A disabled agent, a stopped one and one with speed 0 do not walk (others may still push them).
class NavMeshAgent final : public Component {
    VELMORA_COMPONENT(NavMeshAgent)
public:
    static constexpr int kMaxCorners = 64;

    void Reflect(FieldVisitor& v) override;

    float speed = 3.5f;          // m/s
    float acceleration = 8.f;    // m/s²; also the braking rate towards the stopping distance
    float angularSpeed = 120.f;  // degrees per second
    float stoppingDistance = 0;  // stops this far from the end of the path
    bool autoBraking = true;
    int areaMask = kAllAreas;
    float radius = 0.5f;  // how close other agents come
    float height = 2.f;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::High;

    // Plans a path from the agent's position; false when no path can be planned (the old one is dropped).
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    // Along the remaining path; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return cornerCount_ > 0; }
    void ResetPath();
    bool isStopped() const { return isStopped_; }
    void SetStopped(bool stopped) { isStopped_ = stopped; }
    const Vector3& velocity() const { return velocity_; }
    // Places the agent on the mesh point nearest to `position` and drops its path.
    bool Warp(const Vector3& position);

protected:
    void Update() override;
    void OnDisable() override;

private:
    NavigationInternal::CrowdBody Body() const {
        return {radius, height, speed, static_cast<int>(obstacleAvoidanceType)};
    }
    // Takes the crowd's last step over, or puts the agent (back) into the crowd where it stands.
    void SyncWithCrowd();
    // The velocity that walks `distance` along the path in one step of dt; consumes passed corners.
    Vector3 PlanStep(float distance, float dt);
    void TurnTowards(const Vector3& direction, float dt);

    std::array<Vector3, kMaxCorners> corners_{};
    int cornerCount_ = 0;
    int nextCorner_ = 0;
    Vector3 destination_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
    bool isStopped_ = false;
    NavigationInternal::CrowdSlot crowd_;
    Vector3 placed_{0, 0, 0};   // where the agent was put last; a different position was set from outside
    Vector3 planned_{0, 0, 0};  // where the last requested step should lead
    float pace_ = 0;            // the speed asked of the crowd
    float replanAfter_ = 0;     // game time before which a pushed agent does not plan again
};

}  // namespace Engine
