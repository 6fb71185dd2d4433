#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
// Positions closer than this count as the same: the crowd's float arithmetic does not move agents.
constexpr float kSamePlace = 1e-5f;
// A position set from outside (Warp, a teleport) differs from the agent's own by more than this.
constexpr float kMovedFromOutside = 1e-4f;
// A pushed agent plans its path again at most this often (game seconds).
constexpr float kReplanInterval = 0.25f;
}  // namespace

void NavMeshAgent::Reflect(FieldVisitor& v) {
    Field(v, "speed", speed);
    Field(v, "acceleration", acceleration);
    Field(v, "angularSpeed", angularSpeed);
    Field(v, "stoppingDistance", stoppingDistance);
    Field(v, "autoBraking", autoBraking);
    Field(v, "areaMask", areaMask);
    Field(v, "radius", radius);
    Field(v, "height", height);
    Field(v, "obstacleAvoidanceType", obstacleAvoidanceType);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    nextCorner_ = 1;  // corner 0 is where the agent stands
    cornerCount_ = NavigationInternal::FindCorners(transform().position(), target, areaMask, corners_);
    if (cornerCount_ == 0) return false;
    transform().SetPosition(corners_[0]);  // onto the mesh
    planned_ = corners_[0];
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (cornerCount_ == 0) return 0;
    float total = 0;
    Vector3 from = transform().position();
    for (int i = nextCorner_; i < cornerCount_; ++i) {
        total += glm::length(corners_[i] - from);
        from = corners_[i];
    }
    return total;
}

void NavMeshAgent::ResetPath() {
    cornerCount_ = 0;
    nextCorner_ = 0;
    velocity_ = Vec3::zero;
    pace_ = 0;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    ResetPath();
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position, hit, 2 * std::max(1.f, stoppingDistance))) return false;
    transform().SetPosition(hit.position);
    return true;
}

void NavMeshAgent::OnDisable() { NavigationInternal::CrowdLeave(crowd_); }

void NavMeshAgent::SyncWithCrowd() {
    const Vector3 here = transform().position();
    if (!NavigationInternal::CrowdValid(crowd_) || glm::length(here - placed_) > kMovedFromOutside) {
        NavigationInternal::CrowdJoin(crowd_, here, Body());
        return;
    }
    const Vector3 stepped = NavigationInternal::CrowdPosition(crowd_);
    if (glm::length(stepped - here) > kSamePlace) transform().SetPosition(stepped);
}

void NavMeshAgent::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) {
        velocity_ = Vec3::zero;
        return;
    }
    NavigationInternal::CrowdStepOnce(dt);
    const Vector3 before = transform().position();
    SyncWithCrowd();
    const Vector3 here = transform().position();
    placed_ = here;
    const Vector3 moved = here - before;
    velocity_ = moved / dt;
    TurnTowards(moved, dt);

    Vector3 wanted = Vec3::zero;
    const float left = remainingDistance() - stoppingDistance;
    if (cornerCount_ > 0 && !isStopped_ && left > 0) {
        // Pushed off its way by others: the rest of the old path may lead through a wall.
        if (glm::length(here - planned_) > radius && Time::time() >= replanAfter_) {
            replanAfter_ = Time::time() + kReplanInterval;
            const int count = NavigationInternal::FindCorners(here, destination_, areaMask, corners_);
            if (count > 0) {
                cornerCount_ = count;
                nextCorner_ = 1;
            }
        }
        float target = std::max(0.f, speed);
        if (autoBraking) target = std::min(target, std::sqrt(2 * acceleration * left));  // arrive without overshooting
        // Ramped from the speed asked for before, not the one walked: held up by others, the agent
        // keeps wanting its pace, so avoidance steers it round them instead of slowing it to a halt.
        pace_ = MoveTowards(pace_, target, acceleration * dt);
        wanted = PlanStep(std::min(pace_ * dt, left), dt);
    } else {
        pace_ = 0;
        planned_ = here;
    }
    NavigationInternal::CrowdRequest(crowd_, wanted, Body());
}

Vector3 NavMeshAgent::PlanStep(float distance, float dt) {
    const Vector3 from = transform().position();
    Vector3 point = from;
    while (distance > 0 && nextCorner_ < cornerCount_) {
        const Vector3 toCorner = corners_[nextCorner_] - point;
        const float length = glm::length(toCorner);
        if (length <= distance) {
            point = corners_[nextCorner_++];
            distance -= length;
        } else {
            point += toCorner * (distance / length);
            distance = 0;
        }
    }
    planned_ = point;
    return (point - from) / dt;
}

void NavMeshAgent::TurnTowards(const Vector3& direction, float dt) {
    const Vector3 flat(direction.x, 0, direction.z);
    if (glm::length(flat) < 1e-6f) return;
    const Quaternion goal = LookRotation(glm::normalize(flat));
    transform().SetRotation(RotateTowards(transform().rotation(), goal, angularSpeed * dt));
}

}  // namespace Engine
