// The Bullet world behind the physics components: building shapes and bodies, the fixed step,
// trigger pairs and scene queries.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::PhysicsInternal {

// What a Bullet collision object's user pointer names.
struct Owner {
    bool isBody = false;
};

struct BodySlot;

struct ColliderSlot final : Owner {
    Collider* collider = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;  // a mesh shape reads these in place
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btCollisionObject> object;  // when not part of a body
    BodySlot* body = nullptr;
    int childIndex = -1;
    int layer = -1;
    Vector3 builtScale{0, 0, 0};
    bool shapeDirty = true;
    bool reported = false;  // the bad-value error was logged
};

struct BodySlot final : Owner {
    BodySlot() { isBody = true; }
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> children;
    bool dirty = true;
    bool inWorld = false;
    int layer = -1;
    Vector3 writtenPosition{0, 0, 0};  // the pose last given to the transform
    Quaternion writtenRotation = kIdentity;
};

void ClampContinuousMotion(const Rigidbody& rb, btRigidBody& body, btCollisionWorld& world, const btVector3& from);  // Rigidbody.cpp

struct JointSlot {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;
};

namespace {

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Gl(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(float a, float b) { return a > b ? a : b; }

constexpr float kMaxRayLength = 1e5f;
constexpr int kKinematicFlags = btCollisionObject::CF_KINEMATIC_OBJECT;

struct PairInfo {
    int layer;
    Rigidbody* rb;  // the body on the object, attached or not
    bool trigger;
};

PairInfo InfoOf(const btCollisionObject* o) {
    auto* owner = static_cast<Owner*>(o->getUserPointer());
    if (owner->isBody) {
        auto* b = static_cast<BodySlot*>(owner);
        return {b->layer, b->rb, false};
    }
    auto* c = static_cast<ColliderSlot*>(owner);
    return {c->layer, c->collider->attachedRigidbody(), c->collider->isTrigger()};
}

Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    auto* owner = static_cast<Owner*>(o->getUserPointer());
    if (!owner->isBody) return static_cast<ColliderSlot*>(owner)->collider;
    auto* b = static_cast<BodySlot*>(owner);
    if (b->children.empty()) return nullptr;
    const size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < b->children.size() ? childIndex : 0;
    return b->children[i]->collider;
}

// Point of triangle abc nearest to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

struct NearestTriangle final : btTriangleCallback {
    btVector3 p;
    btVector3 best;
    btScalar bestDistance2 = BT_LARGE_FLOAT;
    void processTriangle(btVector3* t, int, int) override {
        const btVector3 q = ClosestOnTriangle(p, t[0], t[1], t[2]);
        const btScalar d2 = (q - p).length2();
        if (d2 < bestDistance2) {
            bestDistance2 = d2;
            best = q;
        }
    }
};

// Local-space nearest point on a shape built by this module.
btVector3 ClosestLocal(const btCollisionShape& shape, const btVector3& p, btScalar searchRadius) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return {btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z())};
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            const btScalar len = p.length();
            return len <= r ? p : p * (r / len);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            const int axis = cap.getUpAxis();
            btVector3 q(0, 0, 0);
            q[axis] = btClamped(p[axis], -cap.getHalfHeight(), cap.getHalfHeight());
            const btVector3 v = p - q;
            const btScalar len = v.length();
            return len <= cap.getRadius() ? p : q + v * (cap.getRadius() / len);
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            NearestTriangle nearest;
            nearest.p = p;
            nearest.best = p;
            btVector3 lo, hi;
            if (std::isfinite(searchRadius)) {
                lo = p - btVector3(searchRadius, searchRadius, searchRadius);
                hi = p + btVector3(searchRadius, searchRadius, searchRadius);
            } else {
                shape.getAabb(btTransform::getIdentity(), lo, hi);
            }
            static_cast<const btBvhTriangleMeshShape&>(shape).processAllTriangles(&nearest, lo, hi);
            return nearest.best;
        }
        default:
            return p;
    }
}

}  // namespace

class World final : public FrameSystem {
public:
    World() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        filter_.world = this;
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        world_.setGravity(Bt(gravity_));
        order = -100;  // before other fixed-step systems, so they see this step's poses
    }

    // ---- registration ----
    void Add(Collider& c) {
        auto slot = std::make_unique<ColliderSlot>();
        slot->collider = &c;
        slot->serial = ++serials_;
        SetSlot(c, slot.get());
        colliders_.push_back(std::move(slot));
        MarkOwnerDirty(c);
        structureDirty_ = true;
        ++colliderVersion_;
    }
    void Remove(Collider& c) {
        ColliderSlot* s = c.slot();
        if (!s) return;
        DetachFromBody(*s);
        DropObject(*s);
        SetSlot(c, nullptr);
        std::erase_if(colliders_, [&](auto& p) { return p.get() == s; });
        structureDirty_ = true;
        ++colliderVersion_;
    }
    void Changed(Collider& c) {
        if (!c.slot()) return;
        c.slot()->shapeDirty = true;
        c.slot()->reported = false;
        MarkOwnerDirty(c);
        structureDirty_ = true;
        ++colliderVersion_;
    }
    void Add(Rigidbody& rb) {
        auto slot = std::make_unique<BodySlot>();
        slot->rb = &rb;
        SetSlot(rb, slot.get());
        bodies_.push_back(std::move(slot));
        for (auto& c : colliders_)
            if (&c->collider->gameObject() == &rb.gameObject()) c->shapeDirty = true;  // re-decide attachment
        structureDirty_ = true;
    }
    void Remove(Rigidbody& rb) {
        BodySlot* s = rb.slot();
        if (!s) return;
        for (auto& j : joints_)
            if (j->a == s || j->b == s) DropConstraint(*j);
        for (auto& c : colliders_)
            if (c->body == s || &c->collider->gameObject() == &rb.gameObject()) {
                c->body = nullptr;
                c->shapeDirty = true;  // decides again: standalone now
            }
        if (s->inWorld) world_.removeRigidBody(s->body.get());
        SetSlot(rb, nullptr);
        std::erase_if(bodies_, [&](auto& p) { return p.get() == s; });
        structureDirty_ = true;
    }
    void Changed(Rigidbody& rb) {
        if (!rb.slot()) return;
        rb.slot()->dirty = true;
        structureDirty_ = true;
    }
    void Add(CharacterJoint& j) {
        auto slot = std::make_unique<JointSlot>();
        slot->joint = &j;
        joints_.push_back(std::move(slot));
        structureDirty_ = true;
    }
    void Remove(CharacterJoint& j) {
        for (auto& s : joints_)
            if (s->joint == &j) DropConstraint(*s);
        std::erase_if(joints_, [&](auto& s) { return s->joint == &j; });
    }

    // ---- settings ----
    void Apply(const PhysicsSettings& settings) {
        SetGravity(settings.gravity);
        queriesHitTriggers = settings.queriesHitTriggers;
        for (const LayerPair& pair : settings.ignoredCollisions)
            IgnoreLayers(Layers::NameToLayer(pair.a), Layers::NameToLayer(pair.b), true);
    }
    bool queriesHitTriggers = true;
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g) {
        gravity_ = g;
        world_.setGravity(Bt(g));
    }
    void IgnoreLayers(int a, int b, bool ignore) {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
            Log::Error("Physics.IgnoreLayerCollision: layers {} and {} must lie in 0..31", a, b);
            return;
        }
        const uint32_t bitA = 1u << a, bitB = 1u << b;
        ignore_[a] = ignore ? ignore_[a] | bitB : ignore_[a] & ~bitB;
        ignore_[b] = ignore ? ignore_[b] | bitA : ignore_[b] & ~bitA;
        for (auto& c : colliders_) c->layer = -1;  // re-filter every pair at the next sync
        for (auto& b : bodies_) b->layer = -1;
        poseSyncDue_ = true;
    }
    bool LayersIgnored(int a, int b) const {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
        return (ignore_[a] >> b) & 1u;
    }

    // ---- the frame ----
    void FixedStep() override {
        const float dt = Time::fixedDeltaTime();
        SyncAll(dt);
        for (auto& b : bodies_) PushState(*b, dt);
        world_.stepSimulation(dt, 1, dt);
        for (auto& b : bodies_) PullState(*b);
        SyncColliderPoses();
        DeliverTriggers();
    }

    void SyncAll(float dt) {
        EnsureStructure();
        SyncColliderPoses();
        for (auto& b : bodies_) SyncBodyPose(*b, dt);
        EnsureStructure();  // a scale change found while syncing rebuilt shapes
        poseSyncDue_ = false;
    }

    // Structure and poses are brought up to date lazily, so queries see objects made this frame.
    void PrepareQuery() {
        EnsureStructure();
        if (poseSyncDue_) SyncAll(0);
    }

    // ---- queries ----
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int mask,
                 QueryTriggerInteraction triggers) {
        const float len = glm::length(direction);
        if (!(len > 0) || !(maxDistance > 0)) return false;
        PrepareQuery();
        const Vector3 dir = direction / len;
        const float reach = std::min(maxDistance, kMaxRayLength);
        RayCallback cb(mask, HitsTriggers(triggers));
        const btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
        world_.rayTest(from, to, cb);
        if (!cb.best) return false;
        hit.collider = cb.best;
        hit.distance = cb.m_closestHitFraction * reach;
        hit.point = origin + dir * hit.distance;
        hit.normal = glm::normalize(Gl(cb.normal));
        return true;
    }

    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int mask,
                      QueryTriggerInteraction triggers) {
        if (!(radius >= 0)) {
            Log::Error("Physics.OverlapSphere: radius {} must not be negative", radius);
            return 0;
        }
        PrepareQuery();
        const bool hitTriggers = HitsTriggers(triggers);
        const btVector3 c = Bt(center);
        found_.clear();
        for (auto& s : colliders_) {
            const btCollisionObject* o = ObjectOf(*s);
            if (!o || !o->getBroadphaseHandle()) continue;
            if (!((mask >> s->collider->gameObject().layer()) & 1) || (s->collider->isTrigger() && !hitTriggers)) continue;
            const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            if (!TestAabbAgainstAabb2(proxy->m_aabbMin - btVector3(radius, radius, radius),
                                      proxy->m_aabbMax + btVector3(radius, radius, radius), c, c))
                continue;
            const btScalar d = (Closest(*s, c, radius) - c).length();
            if (d <= radius) found_.push_back({s->collider, d, s->collider->gameObject().Id()});
        }
        std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            if (a.id.index != b.id.index) return a.id.index < b.id.index;
            return a.collider->Id().index < b.collider->Id().index;
        });
        const size_t n = std::min(found_.size(), results.size());
        for (size_t i = 0; i < n; ++i) results[i] = found_[i].collider;
        return static_cast<int>(n);
    }

    Vector3 ClosestPoint(const Collider& c, const Vector3& point, float searchRadius) {
        PrepareQuery();
        ColliderSlot* s = c.slot();
        if (!s || !ObjectOf(*s)) return point;
        return Gl(Closest(*s, Bt(point), searchRadius));
    }

    void MarkPosesDirty() {
        poseSyncDue_ = true;
        ++colliderVersion_;
    }

    // For query structures of their own (the exact ray casts).
    size_t ColliderCount() const { return colliders_.size(); }
    Collider& ColliderAt(size_t i) const { return *colliders_[i]->collider; }
    uint64_t ColliderVersion() const { return colliderVersion_; }

private:
    struct Filter final : btOverlapFilterCallback {
        World* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const PairInfo a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
            const PairInfo b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
            if (!a.rb && !b.rb) return false;  // static against static never meets
            if (a.rb == b.rb) return false;    // parts of one body
            if ((a.rb && !a.rb->detectCollisions()) || (b.rb && !b.rb->detectCollisions())) return false;
            if (world->LayersIgnored(a.layer, b.layer)) return false;
            const bool aDynamic = a.rb && !a.rb->isKinematic() && !a.trigger;
            const bool bDynamic = b.rb && !b.rb->isKinematic() && !b.trigger;
            return a.trigger || b.trigger || aDynamic || bDynamic;
        }
    };

    struct RayCallback final : btCollisionWorld::RayResultCallback {
        RayCallback(int m, bool t) : mask(m), hitTriggers(t) {}
        int mask;
        bool hitTriggers;
        Collider* best = nullptr;
        btVector3 normal{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* owner = static_cast<Owner*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
            if (owner->isBody) return (mask >> static_cast<BodySlot*>(owner)->rb->gameObject().layer()) & 1;
            const Collider& c = *static_cast<ColliderSlot*>(owner)->collider;
            return ((mask >> c.gameObject().layer()) & 1) && (hitTriggers || !c.isTrigger());
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderOf(r.m_collisionObject, child);
            if (!c) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = c;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };

    struct Found {
        Collider* collider;
        btScalar distance;
        ObjectId id;
    };

    struct TriggerPair {
        ObjectId a, b;  // colliders, a registered before b
        uint64_t serialA, serialB;
        bool operator<(const TriggerPair& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
        bool operator==(const TriggerPair& o) const { return serialA == o.serialA && serialB == o.serialB; }
    };

    static void SetSlot(Collider& c, ColliderSlot* s) { c.slot_ = s; }
    static void SetSlot(Rigidbody& rb, BodySlot* s) { rb.slot_ = s; }

    bool HitsTriggers(QueryTriggerInteraction t) const {
        return t == QueryTriggerInteraction::Collide || (t == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    void MarkOwnerDirty(Collider& c) {
        if (Rigidbody* rb = c.attachedRigidbody(); rb && rb->slot()) rb->slot()->dirty = true;
    }

    const btCollisionObject* ObjectOf(const ColliderSlot& s) const {
        if (s.object) return s.object.get();
        if (s.body && s.body->inWorld && s.childIndex >= 0) return s.body->body.get();
        return nullptr;
    }

    btTransform WorldTransformOf(const ColliderSlot& s) const {
        if (s.object) return s.object->getWorldTransform();
        return s.body->body->getWorldTransform() * s.body->compound->getChildTransform(s.childIndex);
    }

    btVector3 Closest(const ColliderSlot& s, const btVector3& p, btScalar searchRadius) const {
        const btTransform t = WorldTransformOf(s);
        return t * ClosestLocal(*s.shape, t.invXform(p), searchRadius);
    }

    // The collider's centre pose in world space, with the object's scale baked into the shape.
    static btTransform CenterPose(const Collider& c, bool includeObjectPose) {
        const Transform& t = c.transform();
        const Vector3 offset = c.center() * t.lossyScale();
        if (!includeObjectPose) return btTransform(btQuaternion::getIdentity(), Bt(offset));
        return btTransform(Bt(t.rotation()), Bt(t.position() + t.rotation() * offset));
    }

    std::unique_ptr<btCollisionShape> BuildShape(ColliderSlot& s, const Vector3& scale) {
        const Collider& c = *s.collider;
        s.meshData.reset();
        if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
            const Vector3 half = box->size() * scale * 0.5f;
            auto shape = std::make_unique<btBoxShape>(Bt(half));
            shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            return shape;
        }
        if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
            return std::make_unique<btSphereShape>(sphere->radius() * MaxOf(scale.x, MaxOf(scale.y, scale.z)));
        if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
            const int axis = cap->direction();
            const float radius = cap->radius() * MaxOf(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float straight = std::max(0.f, cap->height() * scale[axis] - 2 * radius);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
            return std::make_unique<btCapsuleShape>(radius, straight);
        }
        auto& mesh = dynamic_cast<const MeshCollider&>(c);
        s.meshVertices.clear();
        for (const Vector3& v : mesh.vertices()) {
            const Vector3 scaled = v * c.transform().lossyScale();
            s.meshVertices.insert(s.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
        }
        s.meshIndices = mesh.indices();
        s.meshData = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(mesh.vertices().size()), s.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        return std::make_unique<btBvhTriangleMeshShape>(s.meshData.get(), true);
    }

    // The body leaves the world until it is rebuilt, so it never steps with a freed child shape.
    void DetachFromBody(ColliderSlot& s) {
        if (!s.body) return;
        if (s.body->inWorld) world_.removeRigidBody(s.body->body.get());
        s.body->inWorld = false;
        s.body->dirty = true;
        std::erase(s.body->children, &s);
        s.body = nullptr;
        s.childIndex = -1;
    }

    void DropObject(ColliderSlot& s) {
        if (s.object) {
            world_.removeCollisionObject(s.object.get());
            s.object.reset();
        }
    }

    void DropConstraint(JointSlot& j) {
        if (!j.constraint) return;
        world_.removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.a = j.b = nullptr;
        structureDirty_ = true;
    }

    void EnsureStructure() {
        if (!structureDirty_) return;
        structureDirty_ = false;
        for (auto& s : colliders_)
            if (s->shapeDirty) RebuildCollider(*s);
        for (auto& b : bodies_)
            if (b->dirty) RebuildBody(*b);
        for (auto& j : joints_)
            if (!j->constraint) BuildJoint(*j);
        poseSyncDue_ = true;
    }

    void RebuildCollider(ColliderSlot& s) {
        s.shapeDirty = false;
        Collider& c = *s.collider;
        DetachFromBody(s);
        DropObject(s);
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
        Rigidbody* rb = c.attachedRigidbody();
        if (rb && rb->slot() && !c.isTrigger()) {
            s.body = rb->slot();
            s.body->dirty = true;
            return;
        }
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setUserPointer(static_cast<Owner*>(&s));
        if (c.isTrigger()) s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        s.object->setWorldTransform(CenterPose(c, true));
        s.layer = c.gameObject().layer();
        world_.addCollisionObject(s.object.get());
    }

    void RebuildBody(BodySlot& b) {
        b.dirty = false;
        Rigidbody& rb = *b.rb;
        if (b.inWorld) world_.removeRigidBody(b.body.get());
        b.inWorld = false;
        b.children.clear();
        b.compound = std::make_unique<btCompoundShape>(false);  // no child tree: ray casts stay allocation-free
        for (auto& s : colliders_) {
            if (s->body != &b || !s->shape) continue;
            s->childIndex = static_cast<int>(b.children.size());
            b.children.push_back(s.get());
            b.compound->addChildShape(CenterPose(*s->collider, false), s->shape.get());
        }
        float mass = rb.mass();
        if (!(mass > 0)) {
            Log::Error("Rigidbody on '{}': mass {} must be positive; 1 is used", rb.gameObject().Path(), mass);
            mass = 1;
        }
        btVector3 inertia(0, 0, 0);
        if (!rb.isKinematic()) {
            if (b.children.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
            else b.compound->calculateLocalInertia(mass, inertia);
        }
        const Transform& t = rb.transform();
        const btTransform pose(Bt(t.rotation()), Bt(t.position()));
        if (!b.body) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
            info.m_startWorldTransform = pose;
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserPointer(static_cast<Owner*>(&b));
        } else {
            b.body->setCollisionShape(b.compound.get());
        }
        b.body->setMassProps(rb.isKinematic() ? 0 : mass, inertia);
        b.body->updateInertiaTensor();
        int flags = b.body->getCollisionFlags() & ~kKinematicFlags;
        if (rb.isKinematic()) flags |= kKinematicFlags;
        b.body->setCollisionFlags(flags);
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setActivationState(DISABLE_DEACTIVATION);
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
        b.layer = rb.gameObject().layer();
        world_.addRigidBody(b.body.get());
        b.inWorld = true;
    }

    void BuildJoint(JointSlot& j) {
        CharacterJoint& joint = *j.joint;
        Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
        Rigidbody* other = joint.connectedBody.Get();
        if (!own || !other || !own->slot() || !other->slot() || !own->slot()->inWorld || !other->slot()->inWorld) return;
        j.a = own->slot();
        j.b = other->slot();
        const Vector3 axis = SafeNormalize(joint.axis);
        const Quaternion frameRotation = glm::rotation(Vec3::right, glm::length(axis) > 0 ? axis : Vec3::right);
        const btTransform frameA(Bt(frameRotation), Bt(joint.anchor * own->transform().lossyScale()));
        const btTransform frameB = j.b->body->getWorldTransform().inverse() * j.a->body->getWorldTransform() * frameA;
        j.constraint = std::make_unique<btConeTwistConstraint>(*j.a->body, *j.b->body, frameA, frameB);
        const float swing = glm::radians(joint.swingLimit), twist = glm::radians(joint.twistLimit);
        j.constraint->setLimit(swing, swing, twist);
        world_.addConstraint(j.constraint.get(), true);  // joined bones never collide with each other
    }

    // Re-adding an object makes the broadphase filter its pairs again (layer changes of ragdoll bones).
    void Refilter(btCollisionObject* o, bool isBody) {
        if (isBody) {
            world_.removeRigidBody(static_cast<btRigidBody*>(o));
            world_.addRigidBody(static_cast<btRigidBody*>(o));
        } else {
            world_.removeCollisionObject(o);
            world_.addCollisionObject(o);
        }
    }

    void SyncColliderPoses() {
        for (auto& s : colliders_) {
            Collider& c = *s->collider;
            const Transform& t = c.transform();
            if (s->shape && t.lossyScale() != s->builtScale) {
                s->shapeDirty = true;
                structureDirty_ = true;
                continue;
            }
            if (!s->object) continue;
            const int layer = c.gameObject().layer();
            if (layer != s->layer) {
                s->layer = layer;
                Refilter(s->object.get(), false);
            }
            const btTransform pose = CenterPose(c, true);
            if (!(pose == s->object->getWorldTransform())) {
                s->object->setWorldTransform(pose);
                world_.updateSingleAabb(s->object.get());
            }
        }
    }

    void SyncBodyPose(BodySlot& b, float dt) {
        if (!b.inWorld) return;
        Rigidbody& rb = *b.rb;
        const int layer = rb.gameObject().layer();
        if (layer != b.layer) {
            b.layer = layer;
            Refilter(b.body.get(), true);
        }
        Transform& t = rb.transform();
        if (rb.isKinematic()) {
            if (rb.hasMoveTarget_) {
                t.SetPositionAndRotation(rb.movePosition_, rb.moveRotation_);
                rb.hasMoveTarget_ = false;
            }
            const btTransform pose(Bt(t.rotation()), Bt(t.position()));
            const btVector3 moved = pose.getOrigin() - b.body->getWorldTransform().getOrigin();
            b.body->setLinearVelocity(dt > 0 ? moved / dt : btVector3(0, 0, 0));  // pushes what it walks into
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            world_.updateSingleAabb(b.body.get());
            return;
        }
        if (rb.hasMoveTarget_) {
            t.SetPositionAndRotation(rb.movePosition_, rb.moveRotation_);
            rb.hasMoveTarget_ = false;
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

    void PushState(BodySlot& b, float) {
        if (!b.inWorld) return;
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (rb.isKinematic()) return;
        const int f = rb.constraints();
        body.setLinearFactor(btVector3(f & kFreezePositionX ? 0 : 1, f & kFreezePositionY ? 0 : 1, f & kFreezePositionZ ? 0 : 1));
        body.setAngularFactor(btVector3(f & kFreezeRotationX ? 0 : 1, f & kFreezeRotationY ? 0 : 1, f & kFreezeRotationZ ? 0 : 1));
        body.setGravity(rb.useGravity() ? Bt(gravity_) : btVector3(0, 0, 0));
        body.setDamping(btClamped(rb.drag(), 0.f, 1.f), btClamped(rb.angularDrag(), 0.f, 1.f));
        body.setLinearVelocity(Bt(rb.velocity_) * body.getLinearFactor());
        body.setAngularVelocity(Bt(rb.angularVelocity_) * body.getAngularFactor());
        body.clearForces();
        body.applyCentralForce(Bt(rb.force_));
        body.applyTorque(Bt(rb.torque_));
        rb.force_ = rb.torque_ = Vector3(0);
    }

    void PullState(BodySlot& b) {
        if (!b.inWorld || b.rb->isKinematic()) return;
        Rigidbody& rb = *b.rb;
        ClampContinuousMotion(rb, *b.body, world_, Bt(b.writtenPosition));
        const btTransform& pose = b.body->getWorldTransform();
        b.writtenPosition = Gl(pose.getOrigin());
        b.writtenRotation = glm::normalize(Gl(pose.getRotation()));
        rb.transform().SetPositionAndRotation(b.writtenPosition, b.writtenRotation);
        b.writtenRotation = rb.transform().rotation();  // as the transform stores it
        b.writtenPosition = rb.transform().position();
        rb.velocity_ = Gl(b.body->getLinearVelocity());
        rb.angularVelocity_ = Gl(b.body->getAngularVelocity());
    }

    void CollectTriggerPairs() {
        nextPairs_.clear();
        const int count = dispatcher_.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            const btManifoldPoint* touching = nullptr;
            for (int p = 0; p < m->getNumContacts() && !touching; ++p)
                if (m->getContactPoint(p).getDistance() <= 0) touching = &m->getContactPoint(p);
            if (!touching) continue;
            Collider* a = ColliderOf(m->getBody0(), touching->m_index0);
            Collider* b = ColliderOf(m->getBody1(), touching->m_index1);
            if (!a || !b || (!a->isTrigger() && !b->isTrigger())) continue;
            if (a->slot()->serial > b->slot()->serial) std::swap(a, b);
            nextPairs_.push_back({a->Id(), b->Id(), a->slot()->serial, b->slot()->serial});
        }
        std::sort(nextPairs_.begin(), nextPairs_.end());
        nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end()), nextPairs_.end());
    }

    void DeliverTriggers() {
        CollectTriggerPairs();
        // Pairs that ended (also because a collider was switched off), then pairs that began, in pair order.
        size_t i = 0, j = 0;
        exits_.clear();
        enters_.clear();
        while (i < pairs_.size() || j < nextPairs_.size()) {
            if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i] < nextPairs_[j])) exits_.push_back(pairs_[i++]);
            else if (i == pairs_.size() || nextPairs_[j] < pairs_[i]) enters_.push_back(nextPairs_[j++]);
            else ++i, ++j;
        }
        pairs_.swap(nextPairs_);
        for (const TriggerPair& p : exits_) Deliver(p, false);
        for (const TriggerPair& p : enters_) Deliver(p, true);
    }

    void Deliver(const TriggerPair& p, bool enter) {
        auto* a = static_cast<Collider*>(Object::Find(p.a));
        auto* b = static_cast<Collider*>(Object::Find(p.b));
        if (!a || !b) return;  // a destroyed collider ends its pairs silently
        SendToObject(a->gameObject(), *b, enter);
        SendToObject(b->gameObject(), *a, enter);
    }

    void SendToObject(GameObject& go, Collider& other, bool enter) {
        if (go.IsDestroying() || !go.activeInHierarchy()) return;
        receivers_.clear();
        for (auto& c : go.components()) receivers_.push_back(c->Id());
        for (ObjectId id : receivers_) {
            auto* c = static_cast<Component*>(Object::Find(id));
            if (!c || c->IsDestroying()) continue;
            try {
                if (enter) c->OnTriggerEnter(other);
                else c->OnTriggerExit(other);
            } catch (const std::exception& e) {
                Log::Exception("{} of {} on '{}': {}", enter ? "OnTriggerEnter" : "OnTriggerExit", c->TypeName(),
                               c->TraceName(), e.what());
            }
        }
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    Filter filter_;
    Vector3 gravity_{0, -9.81f, 0};
    uint32_t ignore_[kLayerCount] = {};
    uint64_t serials_ = 0;
    uint64_t colliderVersion_ = 0;  // bumped when the collider list or a shape changes, and by SyncTransforms
    bool structureDirty_ = false;
    bool poseSyncDue_ = false;
    std::vector<std::unique_ptr<ColliderSlot>> colliders_;  // registration order
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::vector<std::unique_ptr<JointSlot>> joints_;
    std::vector<Found> found_;
    std::vector<TriggerPair> pairs_, nextPairs_, exits_, enters_;
    std::vector<ObjectId> receivers_;
};

namespace {
World& W() {
    static World* world = [] {
        auto* w = new World;  // lives for the process: components may outlive any static order
        Runtime::AddSystem(*w);
        TypeRegistry::RegisterAsset<PhysicsSettings>();
        if (auto* settings = AssetDatabase::Load<PhysicsSettings>("settings/physics")) w->Apply(*settings);
        return w;
    }();
    return *world;
}

}  // namespace

void Add(Collider& c) { W().Add(c); }
void Remove(Collider& c) { W().Remove(c); }
void Changed(Collider& c) { W().Changed(c); }
void Add(Rigidbody& rb) { W().Add(rb); }
void Remove(Rigidbody& rb) { W().Remove(rb); }
void Changed(Rigidbody& rb) { W().Changed(rb); }
void Add(CharacterJoint& j) { W().Add(j); }
void Remove(CharacterJoint& j) { W().Remove(j); }
Vector3 ClosestPoint(const Collider& c, const Vector3& point, float searchRadius) {
    return W().ClosestPoint(c, point, searchRadius);
}
size_t ColliderCount() { return W().ColliderCount(); }
Collider& ColliderAt(size_t i) { return W().ColliderAt(i); }
uint64_t ColliderVersion() { return W().ColliderVersion(); }

}  // namespace Engine::PhysicsInternal

namespace Engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsInternal::W().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    return PhysicsInternal::W().OverlapSphere(center, radius, results, layerMask, triggers);
}

bool Physics::queriesHitTriggers() { return PhysicsInternal::W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsInternal::W().queriesHitTriggers = hit; }
Vector3 Physics::gravity() { return PhysicsInternal::W().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsInternal::W().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsInternal::W().IgnoreLayers(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsInternal::W().LayersIgnored(a, b); }
void Physics::SyncTransforms() {
    PhysicsInternal::W().MarkPosesDirty();
    PhysicsInternal::W().PrepareQuery();
}

}  // namespace Engine
