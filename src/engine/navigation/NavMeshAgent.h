#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

// Walks its object along navmesh paths, moved in Update (game time), turning towards where it goes.
// A disabled agent, a stopped one and one with speed 0 stay where they are.
class NavMeshAgent final : public Component {
    VELMORA_COMPONENT(NavMeshAgent)
public:
    static constexpr int kMaxCorners = 64;

    void Reflect(FieldVisitor& v) override;

    float speed = 3.5f;           // m/s
    float acceleration = 8.f;     // m/s²; also the braking rate towards the stopping distance
    float angularSpeed = 120.f;   // degrees per second
    float stoppingDistance = 0;   // stops this far from the end of the path
    bool autoBraking = true;
    int areaMask = kAllAreas;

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

private:
    void MoveAlongPath(float distance);
    void TurnTowards(const Vector3& direction, float dt);

    std::array<Vector3, kMaxCorners> corners_{};
    int cornerCount_ = 0;
    int nextCorner_ = 0;
    Vector3 destination_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
    bool isStopped_ = false;
};

}  // namespace Engine
