// The physics world's registration of colliders, bodies and joints, its settings and layer matrix, and
// the Physics facade. The world's other concerns live beside it (see BulletWorld.h).
#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Layers.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsSettings.h"

namespace Engine::PhysicsInternal {

namespace {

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

}  // namespace

Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    auto* owner = static_cast<Owner*>(o->getUserPointer());
    if (!owner->isBody) return static_cast<ColliderSlot*>(owner)->collider;
    auto* b = static_cast<BodySlot*>(owner);
    if (b->children.empty()) return nullptr;
    const size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < b->children.size() ? childIndex : 0;
    return b->children[i]->collider;
}

World::World() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    filter_.world = this;
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setGravity(Bt(gravity_));
    order = -100;  // before other fixed-step systems, so they see this step's poses
}

void World::Add(Collider& c) {
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->serial = ++serials_;
    SetSlot(c, slot.get());
    colliders_.push_back(std::move(slot));
    MarkOwnerDirty(c);
    structureDirty_ = true;
    ++colliderVersion_;
}

void World::Remove(Collider& c) {
    ColliderSlot* s = c.slot();
    if (!s) return;
    DetachFromBody(*s);
    DropObject(*s);
    SetSlot(c, nullptr);
    std::erase_if(colliders_, [&](auto& p) { return p.get() == s; });
    structureDirty_ = true;
    ++colliderVersion_;
}

void World::Changed(Collider& c) {
    if (!c.slot()) return;
    c.slot()->shapeDirty = true;
    c.slot()->reported = false;
    MarkOwnerDirty(c);
    structureDirty_ = true;
    ++colliderVersion_;
}

void World::Add(Rigidbody& rb) {
    auto slot = std::make_unique<BodySlot>();
    slot->rb = &rb;
    SetSlot(rb, slot.get());
    bodies_.push_back(std::move(slot));
    for (auto& c : colliders_)
        if (&c->collider->gameObject() == &rb.gameObject()) c->shapeDirty = true;  // re-decide attachment
    structureDirty_ = true;
}

void World::Remove(Rigidbody& rb) {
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

void World::Changed(Rigidbody& rb) {
    if (!rb.slot()) return;
    rb.slot()->dirty = true;
    structureDirty_ = true;
}

void World::Add(CharacterJoint& j) {
    auto slot = std::make_unique<JointSlot>();
    slot->joint = &j;
    joints_.push_back(std::move(slot));
    structureDirty_ = true;
}

void World::Remove(CharacterJoint& j) {
    for (auto& s : joints_)
        if (s->joint == &j) DropConstraint(*s);
    std::erase_if(joints_, [&](auto& s) { return s->joint == &j; });
}

void World::MarkOwnerDirty(Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody(); rb && rb->slot()) rb->slot()->dirty = true;
}

void World::Apply(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    queriesHitTriggers = settings.queriesHitTriggers;
    for (const LayerPair& pair : settings.ignoredCollisions)
        IgnoreLayers(Layers::NameToLayer(pair.a), Layers::NameToLayer(pair.b), true);
}

void World::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_.setGravity(Bt(g));
}

void World::IgnoreLayers(int a, int b, bool ignore) {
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

bool World::LayersIgnored(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (ignore_[a] >> b) & 1u;
}

bool World::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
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

void Add(Collider& c) { W().Add(c); }
void Remove(Collider& c) { W().Remove(c); }
void Changed(Collider& c) { W().Changed(c); }
void Add(Rigidbody& rb) { W().Add(rb); }
void Remove(Rigidbody& rb) { W().Remove(rb); }
void Changed(Rigidbody& rb) { W().Changed(rb); }
void Add(CharacterJoint& j) { W().Add(j); }
void Remove(CharacterJoint& j) { W().Remove(j); }
size_t ColliderCount() { return W().ColliderCount(); }
Collider& ColliderAt(size_t i) { return W().ColliderAt(i); }
uint64_t ColliderVersion() { return W().ColliderVersion(); }

}  // namespace Engine::PhysicsInternal

namespace Engine {

bool Physics::queriesHitTriggers() { return PhysicsInternal::W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsInternal::W().queriesHitTriggers = hit; }
Vector3 Physics::gravity() { return PhysicsInternal::W().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsInternal::W().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsInternal::W().IgnoreLayers(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsInternal::W().LayersIgnored(a, b); }

}  // namespace Engine
