#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshQuery.h"

namespace Engine {

void NavMeshAgent::Reflect(FieldVisitor& v) {
    Field(v, "speed", speed);
    Field(v, "acceleration", acceleration);
    Field(v, "angularSpeed", angularSpeed);
    Field(v, "stoppingDistance", stoppingDistance);
    Field(v, "autoBraking", autoBraking);
    Field(v, "areaMask", areaMask);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    nextCorner_ = 1;  // corner 0 is where the agent stands
    cornerCount_ = NavigationInternal::FindCorners(transform().position(), target, areaMask, corners_);
    if (cornerCount_ == 0) return false;
    transform().SetPosition(corners_[0]);  // onto the mesh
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
}

bool NavMeshAgent::Warp(const Vector3& position) {
    ResetPath();
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position, hit, 2 * std::max(1.f, stoppingDistance))) return false;
    transform().SetPosition(hit.position);
    return true;
}

void NavMeshAgent::Update() {
    const float dt = Time::deltaTime();
    if (cornerCount_ == 0 || isStopped_ || dt <= 0) {
        velocity_ = Vec3::zero;
        return;
    }
    const float left = remainingDistance() - stoppingDistance;
    if (left <= 0) {
        velocity_ = Vec3::zero;
        return;
    }
    float target = std::max(0.f, speed);
    if (autoBraking) target = std::min(target, std::sqrt(2 * acceleration * left));  // arrive without overshooting
    const float current = MoveTowards(glm::length(velocity_), target, acceleration * dt);
    const Vector3 before = transform().position();
    MoveAlongPath(std::min(current * dt, left));
    const Vector3 moved = transform().position() - before;
    velocity_ = dt > 0 ? moved / dt : Vec3::zero;
    TurnTowards(moved, dt);
}

void NavMeshAgent::MoveAlongPath(float distance) {
    Vector3 position = transform().position();
    while (distance > 0 && nextCorner_ < cornerCount_) {
        const Vector3 toCorner = corners_[nextCorner_] - position;
        const float length = glm::length(toCorner);
        if (length <= distance) {
            position = corners_[nextCorner_++];
            distance -= length;
        } else {
            position += toCorner * (distance / length);
            distance = 0;
        }
    }
    transform().SetPosition(position);
}

void NavMeshAgent::TurnTowards(const Vector3& direction, float dt) {
    const Vector3 flat(direction.x, 0, direction.z);
    if (glm::length(flat) < 1e-6f) return;
    const Quaternion goal = LookRotation(glm::normalize(flat));
    transform().SetRotation(RotateTowards(transform().rotation(), goal, angularSpeed * dt));
}

}  // namespace Engine
