// Building the Bullet side of the components: collider shapes (with the object's scale baked in),
// bodies as compounds of their colliders, and joints. Rebuilt lazily when something changed.
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"

namespace Engine::PhysicsInternal {

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(float a, float b) { return a > b ? a : b; }

constexpr int kKinematicFlags = btCollisionObject::CF_KINEMATIC_OBJECT;

}  // namespace

// The collider's centre pose in world space, with the object's scale baked into the shape.
btTransform World::CenterPose(const Collider& c, bool includeObjectPose) {
    const Transform& t = c.transform();
    // The signed scale is used, so a mirrored object mirrors the offset too: centre (1, 0, 0) at
    // scale (-2, 1, 1) gives (-2, 0, 0).
    const Vector3 offset = c.center() * t.lossyScale();
    // Children of a body are placed relative to it; the body's own transform already carries the
    // object's position and rotation.
    if (!includeObjectPose) return btTransform(btQuaternion::getIdentity(), Bt(offset));
    return btTransform(Bt(t.rotation()), Bt(t.position() + t.rotation() * offset));
}

std::unique_ptr<btCollisionShape> World::BuildShape(ColliderSlot& s, const Vector3& scale) {
    const Collider& c = *s.collider;
    // RebuildCollider has freed the old shape by now, so nothing reads the old mesh data any more.
    s.meshData.reset();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const Vector3 half = box->size() * scale * 0.5f;
        auto shape = std::make_unique<btBoxShape>(Bt(half));
        // The margin is at most 0.04 and shrinks for thin boxes so that it never exceeds half of
        // the smallest half extent: 0.05 gives 0.025.
        shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
        return shape;
    }
    // A Bullet sphere has one radius, so the largest axis scale decides: radius 0.5 at scale (1,
    // 3, 2) becomes 1.5.
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(sphere->radius() * MaxOf(scale.x, MaxOf(scale.y, scale.z)));
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        const int axis = cap->direction();
        // Only the two axes across the capsule scale its radius; the larger one wins because the
        // cross-section stays round.
        const float radius = cap->radius() * MaxOf(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        // Bullet wants the distance between the cap centres. Radius 0.5 and height 2 along y at
        // scale (1, 2, 1) give 4 - 1 = 3; a height below the diameter gives 0, a sphere.
        const float straight = std::max(0.f, cap->height() * scale[axis] - 2 * radius);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
    // The mesh is the last kind left. A new collider type without a branch above would make this
    // reference cast throw std::bad_cast.
    auto& mesh = dynamic_cast<const MeshCollider&>(c);
    s.meshVertices.clear();
    for (const Vector3& v : mesh.vertices()) {
        // The signed scale is used here, not the absolute one passed in, so a negative scale
        // mirrors the mesh.
        const Vector3 scaled = v * c.transform().lossyScale();
        s.meshVertices.insert(s.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    s.meshIndices = mesh.indices();
    // Bullet keeps pointers into both vectors and copies nothing, so they must stay in the slot,
    // unchanged, for as long as the shape lives.
    s.meshData = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(mesh.vertices().size()), s.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    return std::make_unique<btBvhTriangleMeshShape>(s.meshData.get(), true);
}

void World::Hold(btCollisionObject& o, Owner& owner) {
    if (!owner.live) return;
    owner.live = false;
    o.setCollisionShape(&heldShape_);
    o.forceActivationState(DISABLE_SIMULATION);
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle())
        world_.getPairCache()->cleanProxyFromPairs(proxy, &dispatcher_);
    world_.updateSingleAabb(&o);
}

// Counterpart of Hold for an object that is already in the Bullet world. The shape must be set
// before FindPairs, which works from its bounds.
void World::Resume(btCollisionObject& o, Owner& owner, btCollisionShape& shape, int activation) {
    owner.live = true;
    o.setCollisionShape(&shape);
    // The plain setter would not leave DISABLE_SIMULATION, which Hold has set, so the state has to
    // be forced.
    o.forceActivationState(activation);
    FindPairs(o);
}

// The broadphase looks for the object's pairs now: a plain box update looks for none while the box
// stays inside its old bounds (a layer change, an object switched on where it was held).
void World::FindPairs(btCollisionObject& o) {
    world_.updateSingleAabb(&o);
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    broadphase_.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &dispatcher_);
}

// Out of the Bullet world for good: the slot is going.
void World::Release(btCollisionObject& o, Owner& owner, bool isBody) {
    if (!owner.added) return;
    if (isBody)
        world_.removeRigidBody(static_cast<btRigidBody*>(&o));
    else
        world_.removeCollisionObject(&o);
    owner.added = owner.live = false;
}

// The body is held until it is rebuilt, so it never steps with a freed child shape.
void World::DetachFromBody(ColliderSlot& s) {
    if (!s.body) return;
    Hold(*s.body->body, *s.body);
    s.body->dirty = true;
    std::erase(s.body->children, &s);
    s.body = nullptr;
    s.childIndex = -1;
}

void World::DropObject(ColliderSlot& s) {
    if (s.object) Hold(*s.object, s);
}

void World::DropConstraint(JointSlot& j) {
    if (!j.constraint) return;
    // The Bullet world holds a raw pointer to the constraint, so it has to come out before it is
    // freed.
    world_.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
    // Makes EnsureStructure run again, which tries every joint that has no constraint.
    structureDirty_ = true;
}

// Brings the Bullet side up to date in a fixed order. Colliders come first, since they build the
// shapes and mark their bodies dirty; bodies then gather those shapes; joints come last, because
// BuildJoint needs both bodies live.
void World::EnsureStructure() {
    if (!structureDirty_) return;
    // Cleared before the work, so a request raised during the rebuild is kept for the next call.
    structureDirty_ = false;
    for (auto& s : colliders_)
        if (s->placeDirty) RebuildCollider(*s);
    for (auto& b : bodies_)
        if (b->dirty) RebuildBody(*b);
    for (auto& j : joints_)
        if (!j->constraint) BuildJoint(*j);
    poseSyncDue_ = true;
}

// The shape is built again only when its values or the object's scale changed, so a collider switched
// off and on again (a pooled object) keeps its shape and object.
void World::RebuildCollider(ColliderSlot& s) {
    s.placeDirty = false;
    Collider& c = *s.collider;
    DetachFromBody(s);
    DropObject(s);
    if (s.shapeDirty || !s.shape || c.transform().lossyScale() != s.builtScale) {
        s.shapeDirty = false;
        s.shape.reset();
        if (const std::string problem = c.Problem(); !problem.empty()) {
            if (!s.reported)
                Log::Error("{} on '{}': {}; it is left out of the physics world", c.TypeName(), c.gameObject().Path(),
                           problem);
            s.reported = true;
            return;
        }
        s.builtScale = c.transform().lossyScale();
        s.shape = BuildShape(s, Abs(s.builtScale));
    }
    Rigidbody* rb = c.attachedRigidbody();
    s.ownBody = rb;
    if (rb && rb->slot() && !c.isTrigger()) {
        s.body = rb->slot();
        s.body->dirty = true;
        return;
    }
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserPointer(static_cast<Owner*>(&s));
    }
    const int flags = s.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(c.isTrigger() ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    s.object->setWorldTransform(CenterPose(c, true));
    s.layer = c.gameObject().layer();
    if (!s.added) {
        s.box.proxy = nullptr;  // a new proxy, maybe at an old one's address
        s.object->setCollisionShape(s.shape.get());
        world_.addCollisionObject(s.object.get());
        s.added = s.live = true;
    } else {
        Resume(*s.object, s, *s.shape, ACTIVE_TAG);
    }
}

void World::RebuildBody(BodySlot& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    if (b.body) Hold(*b.body, b);
    b.children.clear();
    if (!b.compound)
        b.compound = std::make_unique<btCompoundShape>(false);  // no child tree: ray casts stay allocation-free
    // Removing by index reads no child shape: an old child may be freed already.
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    for (auto& s : colliders_) {
        if (s->body != &b || !s->shape) continue;
        s->childIndex = static_cast<int>(b.children.size());
        b.children.push_back(s.get());
        b.compound->addChildShape(CenterPose(*s->collider, false), s->shape.get());
    }
    b.compound->recalculateLocalAabb();
    float mass = rb.mass();
    if (!(mass > 0)) {
        Log::Error("Rigidbody on '{}': mass {} must be positive; 1 is used", rb.gameObject().Path(), mass);
        mass = 1;
    }
    btVector3 inertia(0, 0, 0);
    if (!rb.isKinematic()) {
        if (b.children.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            b.compound->calculateLocalInertia(mass, inertia);
    }
    const Transform& t = rb.transform();
    const btTransform pose(Bt(t.rotation()), Bt(t.position()));
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
        info.m_startWorldTransform = pose;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<Owner*>(&b));
    }
    // Bullet sorts bodies into its lists by these flags when they are added.
    constexpr int kListedBy = btCollisionObject::CF_STATIC_OBJECT | kKinematicFlags;
    const int listedAs = b.body->getCollisionFlags() & kListedBy;
    b.body->setMassProps(rb.isKinematic() ? 0 : mass, inertia);
    b.body->updateInertiaTensor();
    int flags = b.body->getCollisionFlags() & ~kKinematicFlags;
    if (rb.isKinematic()) flags |= kKinematicFlags;
    b.body->setCollisionFlags(flags);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    b.layer = rb.gameObject().layer();
    if (b.added && listedAs == (b.body->getCollisionFlags() & kListedBy)) {
        Resume(*b.body, b, *b.compound, DISABLE_DEACTIVATION);
        return;
    }
    Release(*b.body, b, true);
    b.box.proxy = nullptr;  // a new proxy, maybe at an old one's address
    b.body->setCollisionShape(b.compound.get());
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(b.body.get());
    b.added = b.live = true;
}

void World::BuildJoint(JointSlot& j) {
    CharacterJoint& joint = *j.joint;
    Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
    Rigidbody* other = joint.connectedBody.Get();
    // Leaves the joint unbuilt while either body is absent or held; the next structure pass tries
    // again.
    if (!own || !other || !own->slot() || !other->slot() || !own->slot()->live || !other->slot()->live) return;
    j.a = own->slot();
    j.b = other->slot();
    const Vector3 axis = SafeNormalize(joint.axis);
    // Bullet's cone-twist joint twists about the x axis of its frame, so x is turned onto the
    // joint's axis. A zero axis falls back to x, which is no rotation.
    const Quaternion frameRotation = glm::rotation(Vec3::right, glm::length(axis) > 0 ? axis : Vec3::right);
    const btTransform frameA(Bt(frameRotation), Bt(joint.anchor * own->transform().lossyScale()));
    // The same world frame seen from the other body, so the joint takes the bodies' present pose
    // as its rest pose.
    const btTransform frameB = j.b->body->getWorldTransform().inverse() * j.a->body->getWorldTransform() * frameA;
    j.constraint = std::make_unique<btConeTwistConstraint>(*j.a->body, *j.b->body, frameA, frameB);
    const float swing = glm::radians(joint.swingLimit), twist = glm::radians(joint.twistLimit);
    j.constraint->setLimit(swing, swing, twist);
    world_.addConstraint(j.constraint.get(), true);  // joined bones never collide with each other
}

}  // namespace Engine::PhysicsInternal
