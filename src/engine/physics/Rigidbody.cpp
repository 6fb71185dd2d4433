#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void Rigidbody::Reflect(FieldVisitor& v) {
    Field(v, "mass", mass_);
    Field(v, "drag", drag_);
    Field(v, "angularDrag", angularDrag_);
    Field(v, "useGravity", useGravity_);
    Field(v, "isKinematic", isKinematic_);
    Field(v, "detectCollisions", detectCollisions_);
    Field(v, "constraints", constraints_);
    Field(v, "velocity", velocity_);
    Field(v, "angularVelocity", angularVelocity_);
}

void Rigidbody::OnEnable() { PhysicsInternal::Add(*this); }
void Rigidbody::OnDisable() { PhysicsInternal::Remove(*this); }
void Rigidbody::Changed() { PhysicsInternal::Changed(*this); }

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    Changed();
}
void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    Changed();
}
void Rigidbody::SetUseGravity(bool use) { useGravity_ = use; }
void Rigidbody::SetDrag(float drag) { drag_ = drag; }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = drag; }
void Rigidbody::SetConstraints(int flags) { constraints_ = flags; }
void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    Changed();
}
void Rigidbody::SetVelocity(const Vector3& v) { velocity_ = v; }
void Rigidbody::SetAngularVelocity(const Vector3& w) { angularVelocity_ = w; }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    const float mass = mass_ > 0 ? mass_ : 1;
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: force_ += force * mass; break;
        case ForceMode::Impulse: velocity_ += force / mass; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

// Torque treats the body as a unit sphere of its mass: enough for tumbling debris and bones.
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    const float mass = mass_ > 0 ? mass_ : 1;
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: torque_ += torque * mass; break;
        case ForceMode::Impulse: angularVelocity_ += torque / mass; break;
        case ForceMode::VelocityChange: angularVelocity_ += torque; break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 at = this->position();
    const float distance = glm::length(at - position);
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    const Vector3 from = position - Vec3::up * upwardsModifier;
    const Vector3 direction = SafeNormalize(at - from);
    AddForce(direction * (force * falloff), mode);
}

Vector3 Rigidbody::position() const { return hasMoveTarget_ ? movePosition_ : transform().position(); }
Quaternion Rigidbody::rotation() const { return hasMoveTarget_ ? moveRotation_ : transform().rotation(); }

void Rigidbody::MovePosition(const Vector3& p) {
    if (!hasMoveTarget_) moveRotation_ = transform().rotation();
    movePosition_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!hasMoveTarget_) movePosition_ = transform().position();
    moveRotation_ = glm::normalize(q);
    hasMoveTarget_ = true;
}

void CharacterJoint::Reflect(FieldVisitor& v) {
    Field(v, "connectedBody", connectedBody);
    Field(v, "anchor", anchor);
    Field(v, "axis", axis);
    Field(v, "swingLimit", swingLimit);
    Field(v, "twistLimit", twistLimit);
}

void CharacterJoint::OnEnable() { PhysicsInternal::Add(*this); }
void CharacterJoint::OnDisable() { PhysicsInternal::Remove(*this); }

}  // namespace Engine
