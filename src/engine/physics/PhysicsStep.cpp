// The fixed step: poses and velocities go to Bullet, the world steps, the results come back to the
// transforms and rigid bodies, then trigger pairs are delivered.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletWorld.h"

namespace Engine::PhysicsInternal {

// The order matters: transforms are read before the step so that moves by game code count, and
// triggers come last, when handlers find every body at its new pose.
void World::FixedStep() {
    const float dt = Time::fixedDeltaTime();
    SyncAll(dt);
    for (auto& b : bodies_) PushState(*b, dt);
    // One sub-step whose length is dt itself, so each call advances the world by exactly one fixed
    // step.
    world_.stepSimulation(dt, 1, dt);
    for (auto& b : bodies_) PullState(*b);
    // PullState has just moved the bodies' transforms; colliders with their own Bullet object that
    // hang below them would otherwise lag a step behind.
    SyncColliderPoses();
    DeliverTriggers();
}

void World::SyncAll(float dt) {
    EnsureStructure();
    layersDue_ = GameObject::LayerChanges() != layerChangesSeen_;
    layerChangesSeen_ = GameObject::LayerChanges();
    SyncColliderPoses();
    for (auto& b : bodies_) SyncBodyPose(*b, dt);
    layersDue_ = false;
    EnsureStructure();  // a scale change found while syncing rebuilt shapes
    poseSyncDue_ = false;
}

// Poses are read again only when marked dirty, so a query does not pay for a full sync each time.
void World::PrepareQuery() {
    EnsureStructure();
    if (poseSyncDue_) SyncAll(0);
}

void World::MarkPosesDirty() {
    poseSyncDue_ = true;
    ++colliderVersion_;
}

// A layer change: the object's pairs are judged again (ragdoll bones).
void World::Refilter(btCollisionObject* o) {
    world_.getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &dispatcher_);
    FindPairs(*o);
}

// Only what moved since it was last in step reaches Bullet: a transform's change count tells, so a
// wall, a standing guard or a resting ragdoll costs a comparison.
void World::SyncColliderPoses() {
    for (auto& s : colliders_) {
        Collider& c = *s->collider;
        const Transform& t = c.transform();
        const bool moved = t.worldChanges() != s->poseChanges;
        if (s->shape && moved && t.lossyScale() != s->builtScale) {
            s->shapeDirty = s->placeDirty = true;
            structureDirty_ = true;
            continue;
        }
        if (!s->live) continue;
        if (layersDue_ && c.gameObject().layer() != s->layer) {
            s->layer = c.gameObject().layer();
            Refilter(s->object.get());
        }
        if (!moved) continue;
        s->poseChanges = t.worldChanges();
        const btTransform pose = CenterPose(c, true);
        if (!(pose == s->object->getWorldTransform())) {
            s->object->setWorldTransform(pose);
            world_.updateSingleAabb(s->object.get());
        }
    }
}

void World::SyncBodyPose(BodySlot& b, float dt) {
    if (!b.live) return;
    Rigidbody& rb = *b.rb;
    if (layersDue_ && rb.gameObject().layer() != b.layer) {
        b.layer = rb.gameObject().layer();
        Refilter(b.body.get());
    }
    Transform& t = rb.transform();
    if (rb.hasMoveTarget_) {
        t.SetPositionAndRotation(rb.movePosition_, rb.moveRotation_);
        rb.hasMoveTarget_ = false;
    }
    // Unmoved: the pose is Bullet's already, and so (after the last step) is a kinematic body's zero
    // velocity. A kinematic body's box still goes to the broadphase each step, as it always has: that
    // keeps it in the broadphase's moving stage, which the order of Bullet's pairs depends on.
    if (t.worldChanges() == b.poseChanges) {
        if (rb.isKinematic()) world_.RefreshAabb(*b.body);
        return;
    }
    b.poseChanges = t.worldChanges();
    if (rb.isKinematic()) {
        const btTransform pose(Bt(t.rotation()), Bt(t.position()));
        const btVector3 moved = pose.getOrigin() - b.body->getWorldTransform().getOrigin();
        b.body->setLinearVelocity(dt > 0 ? moved / dt : btVector3(0, 0, 0));  // pushes what it walks into
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        world_.updateSingleAabb(b.body.get());
        return;
    }
    if (t.position() != b.writtenPosition || t.rotation() != b.writtenRotation) {  // moved by game code
        const btTransform pose(Bt(t.rotation()), Bt(t.position()));
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        world_.updateSingleAabb(b.body.get());
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
    }
}

void World::PushState(BodySlot& b, float) {
    if (!b.live) return;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb.isKinematic()) return;
    const int f = rb.constraints();
    body.setLinearFactor(
        btVector3(f & kFreezePositionX ? 0 : 1, f & kFreezePositionY ? 0 : 1, f & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(f & kFreezeRotationX ? 0 : 1, f & kFreezeRotationY ? 0 : 1, f & kFreezeRotationZ ? 0 : 1));
    body.setGravity(rb.useGravity() ? Bt(gravity_) : btVector3(0, 0, 0));
    body.setDamping(btClamped(rb.drag(), 0.f, 1.f), btClamped(rb.angularDrag(), 0.f, 1.f));
    body.setLinearVelocity(Bt(rb.velocity_) * body.getLinearFactor());
    body.setAngularVelocity(Bt(rb.angularVelocity_) * body.getAngularFactor());
    body.clearForces();
    body.applyCentralForce(Bt(rb.force_));
    body.applyTorque(Bt(rb.torque_));
    rb.force_ = rb.torque_ = Vector3(0);
}

void World::PullState(BodySlot& b) {
    if (!b.live || b.rb->isKinematic()) return;
    Rigidbody& rb = *b.rb;
    ClampContinuousMotion(rb, *b.body, world_, Bt(b.writtenPosition));
    const btTransform& pose = b.body->getWorldTransform();
    b.writtenPosition = Gl(pose.getOrigin());
    b.writtenRotation = glm::normalize(Gl(pose.getRotation()));
    rb.transform().SetPositionAndRotation(b.writtenPosition, b.writtenRotation);
    b.writtenRotation = rb.transform().rotation();  // as the transform stores it
    b.writtenPosition = rb.transform().position();
    b.poseChanges = rb.transform().worldChanges();
    rb.velocity_ = Gl(b.body->getLinearVelocity());
    rb.angularVelocity_ = Gl(b.body->getAngularVelocity());
}

}  // namespace Engine::PhysicsInternal

namespace Engine {

// Marking first makes PrepareQuery run the full sync at once.
void Physics::SyncTransforms() {
    PhysicsInternal::W().MarkPosesDirty();
    PhysicsInternal::W().PrepareQuery();
}

}  // namespace Engine
