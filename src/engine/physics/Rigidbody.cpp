#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace PhysicsInternal {
namespace {

// What a continuous body may stop at: static objects (colliders without a body: walls, cover) it
// collides with (its layers, joints and triggers considered) that it moves towards rather than along or
// away from. Other bodies it meets through the step's contacts, as a discrete body does.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(btRigidBody& body, btOverlappingPairCache& pairCache, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(body), pairs(pairCache), direction((to - from).normalized()) {
        m_collisionFilterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.getBroadphaseHandle()->m_collisionFilterMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self && other->isStaticObject() && ClosestConvexResultCallback::needsCollision(proxy) &&
               other->hasContactResponse() && self.checkCollideWith(other) &&
               pairs.needsBroadphaseCollision(proxy, self.getBroadphaseHandle());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(direction) > -0.01f) return 1;  // sliding along or leaving a surface it touches
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    btRigidBody& self;
    btOverlappingPairCache& pairs;
    btVector3 direction;
};

constexpr int kSlideRounds = 3;

}  // namespace

// Called by the world after each step with the body's position before it. A continuous body that moved
// farther than the sphere inside its shape sweeps that sphere along the move and is put back where it
// first touched something, moved on along what it touched, so the next step's contacts hold it there.
void ClampContinuousMotion(const Rigidbody& rb, btRigidBody& body, btCollisionWorld& world, const btVector3& from) {
    if (rb.collisionDetectionMode() == CollisionDetectionMode::Discrete || !body.getCollisionShape() ||
        !body.getBroadphaseHandle())
        return;
    btTransform pose = body.getWorldTransform();
    const btVector3 to = pose.getOrigin();
    btVector3 min, max;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 extent = max - min;
    const btScalar inner = std::max<btScalar>(0.005f, 0.5f * std::min({extent.x(), extent.y(), extent.z()}));
    if ((to - from).length2() <= inner * inner) return;
    // The sphere sweeps through the middle of the shape, which need not be at the body's origin (a
    // capsule standing on it): swept from the origin it would catch the floor's edges and kerbs.
    const btVector3 middle = pose.getBasis() * ((min + max) * 0.5f);
    btSphereShape sphere(inner);
    // Stopped where it first touches, the rest of the move goes on along the surface touched, as the
    // step's contacts would have let it slide; a few rounds settle a corner.
    btVector3 start = from + middle, end = to + middle;
    bool touched = false;
    for (int round = 0; round < kSlideRounds; ++round) {
        SweepCallback hits(body, *world.getPairCache(), start, end);
        world.convexSweepTest(&sphere, btTransform(pose.getBasis(), start), btTransform(pose.getBasis(), end), hits);
        if (!hits.hasHit()) break;
        touched = true;
        const btVector3 stop = start.lerp(end, hits.m_closestHitFraction);
        const btVector3 rest = end - stop, normal = hits.m_hitNormalWorld.normalized();
        btVector3 slide = rest - normal * rest.dot(normal);
        // Along a frozen axis it stays put: off a guard's round side, a creature held level slides round it, not up.
        for (int axis = 0; axis < 3; ++axis)
            if (rb.constraints() & (kFreezePositionX << axis)) slide[axis] = 0;
        start = stop;
        end = round + 1 < kSlideRounds ? stop + slide : stop;
        if ((end - start).length2() < 1e-8f) break;
    }
    if (!touched) return;
    pose.setOrigin(end - middle);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    world.updateSingleAabb(&body);
}

}  // namespace PhysicsInternal

Rigidbody::~Rigidbody() {
    if (parked_) PhysicsInternal::Forget(*this);
}

void Rigidbody::Reflect(FieldVisitor& v) {
    Field(v, "mass", mass_);
    Field(v, "drag", drag_);
    Field(v, "angularDrag", angularDrag_);
    Field(v, "useGravity", useGravity_);
    Field(v, "isKinematic", isKinematic_);
    Field(v, "detectCollisions", detectCollisions_);
    Field(v, "collisionDetectionMode", collisionDetectionMode_);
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
