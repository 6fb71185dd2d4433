// The physics world's registration of colliders, bodies and joints, its settings and layer matrix, and
// the Physics facade. The world's other concerns live beside it (see BulletWorld.h).
#include <algorithm>
#include <memory>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Room.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Layers.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsSettings.h"

namespace Engine::PhysicsInternal {

namespace {

struct PairInfo {
    int layer;
    Rigidbody* rb;  // the body on the object, attached or not
    bool trigger;
};

PairInfo InfoOf(const Owner* owner) {
    if (owner->isBody) {
        auto* b = static_cast<const BodySlot*>(owner);
        return {b->layer, b->rb, false};
    }
    auto* c = static_cast<const ColliderSlot*>(owner);
    return {c->layer, c->ownBody, c->collider->isTrigger()};  // read per pair: no component lookup
}

bool Shapeless(const Owner* owner) { return owner->isBody && static_cast<const BodySlot*>(owner)->children.empty(); }

const Owner* OwnerOf(const btBroadphaseProxy* p) {
    return static_cast<const Owner*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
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

World::World()
    : FrameSystem(FrameSlot::Physics), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    filter_.world = this;
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setGravity(Bt(gravity_));
    // Room for a level's trigger contacts (coins, doors, blasts), so the first ones in play find it.
    for (auto* pairs : {&pairs_, &nextPairs_, &exits_, &enters_}) pairs->reserve(kTriggerPairRoom);
    receivers_.reserve(kTriggerPairRoom);
    triggers_.reserve(kTriggerPairRoom);
}

namespace {

// Parked slots are unordered: taken out by swapping in the last one.
template <class Slot>
std::unique_ptr<Slot> Unpark(std::vector<std::unique_ptr<Slot>>& parked, Slot& slot) {
    const size_t i = slot.parkedIndex;
    std::unique_ptr<Slot> owned = std::move(parked[i]);
    if (i + 1 < parked.size()) {
        parked[i] = std::move(parked.back());
        parked[i]->parkedIndex = i;
    }
    parked.pop_back();
    return owned;
}

// The kept slot when there is one, else a new one, appended: registration order is what trigger pairs
// and queries see.
template <class Slot>
Slot& Register(std::vector<std::unique_ptr<Slot>>& registered, std::vector<std::unique_ptr<Slot>>& parked,
               Slot*& kept) {
    registered.push_back(kept ? Unpark(parked, *kept) : std::make_unique<Slot>());
    kept = nullptr;
    return *registered.back();
}

// The registered list keeps its order; the slot is kept for the component's next registration.
template <class Slot>
void Retire(std::vector<std::unique_ptr<Slot>>& registered, std::vector<std::unique_ptr<Slot>>& parked, Slot* slot,
            Slot*& kept) {
    auto it = std::find_if(registered.begin(), registered.end(), [&](auto& p) { return p.get() == slot; });
    slot->parkedIndex = parked.size();
    parked.push_back(std::move(*it));
    registered.erase(it);
    kept = slot;
}

}  // namespace

// A collider switched on again gets its kept slot back (shape and Bullet object included), with a new
// serial: to trigger pairs it is a new registration.
void World::Add(Collider& c) {
    ColliderSlot& slot = Register(colliders_, parkedColliders_, Parked(c));
    // An overlap finds each collider at most once: sized with them, a query in play never allocates.
    KeepRoom(found_, colliders_.size());
    slot.collider = &c;
    slot.serial = ++serials_;
    slot.placeDirty = true;
    SetSlot(c, &slot);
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
    Retire(colliders_, parkedColliders_, s, Parked(c));
    structureDirty_ = true;
    ++colliderVersion_;
}

void World::Forget(Collider& c) {
    ColliderSlot* parked = Parked(c);
    if (!parked) return;
    if (parked->object) Release(*parked->object, *parked, false);
    Unpark(parkedColliders_, *parked);
    Parked(c) = nullptr;
}

// Also while switched off: the kept shape is built again when the collider comes back.
void World::Changed(Collider& c) {
    ColliderSlot* s = c.slot() ? c.slot() : Parked(c);
    if (!s) return;
    s->shapeDirty = s->placeDirty = true;
    s->reported = false;
    if (!c.slot()) return;
    MarkOwnerDirty(c);
    structureDirty_ = true;
    ++colliderVersion_;
}

void World::Add(Rigidbody& rb) {
    BodySlot& slot = Register(bodies_, parkedBodies_, Parked(rb));
    slot.rb = &rb;
    slot.dirty = true;
    // Room for every collider of the object, switched on or not: a ragdoll bone's colliders come on
    // at the guard's death, in play.
    size_t colliders = 0;
    for (const auto& component : rb.gameObject().components())
        colliders += dynamic_cast<const Collider*>(component.get()) != nullptr;
    slot.children.reserve(colliders);
    SetSlot(rb, &slot);
    for (auto& c : colliders_)
        if (&c->collider->gameObject() == &rb.gameObject()) c->placeDirty = true;  // re-decide attachment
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
            c->ownBody = nullptr;
            c->placeDirty = true;  // decides again: standalone now
        }
    if (s->body) Hold(*s->body, *s);
    s->children.clear();
    SetSlot(rb, nullptr);
    Retire(bodies_, parkedBodies_, s, Parked(rb));
    structureDirty_ = true;
}

void World::Forget(Rigidbody& rb) {
    BodySlot* parked = Parked(rb);
    if (!parked) return;
    if (parked->body) Release(*parked->body, *parked, true);
    Unpark(parkedBodies_, *parked);
    Parked(rb) = nullptr;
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

void World::ApplySettingsIfDue() {
    if (!settingsDue_) return;
    settingsDue_ = false;  // first: a missing or bad asset is reported once, not at every use
    const auto* settings = AssetDatabase::Load<PhysicsSettings>("settings/physics");
    if (!settings) return;
    SetGravity(settings->gravity);
    queriesHitTriggers = settings->queriesHitTriggers;
    for (const LayerPair& pair : settings->ignoredCollisions)
        IgnoreLayers(Layers::NameToLayer(pair.a), Layers::NameToLayer(pair.b), true);
}

// The next run in the process may have another asset root and leaves no trace of this one's
// gravity, trigger rule or layer matrix.
void World::ResetSettings() {
    SetGravity(PhysicsSettings{}.gravity);
    queriesHitTriggers = PhysicsSettings{}.queriesHitTriggers;
    std::fill(std::begin(ignore_), std::end(ignore_), 0u);
    for (auto& c : colliders_) c->layer = -1;
    for (auto& b : bodies_) b->layer = -1;
    layerChangesSeen_ = kUnsynced;
    poseSyncDue_ = true;
    settingsDue_ = true;
    // The broadphase's tree and proxy ids, and the solver's seed, start afresh as in a new process
    // (the pool resets only once the last object has left): a replay then plays the same each run.
    broadphase_.resetPool(&dispatcher_);
    solver_.reset();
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
    for (auto& body : bodies_) body->layer = -1;
    layerChangesSeen_ = kUnsynced;
    poseSyncDue_ = true;
}

bool World::LayersIgnored(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (ignore_[a] >> b) & 1u;
}

bool World::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Owner* ownerA = OwnerOf(p0);
    const Owner* ownerB = OwnerOf(p1);
    if (!ownerA->live || !ownerB->live) return false;  // held objects are out of play
    // A body without colliders (a projectile's, whose sphere is a trigger) touches nothing itself;
    // Bullet would still build a pair algorithm, with allocations, for each object it passes.
    if (Shapeless(ownerA) || Shapeless(ownerB)) return false;
    const PairInfo a = InfoOf(ownerA);
    const PairInfo b = InfoOf(ownerB);
    if (!a.rb && !b.rb) return false;  // static against static never meets
    if (a.rb == b.rb) return false;    // parts of one body
    if ((a.rb && !a.rb->detectCollisions()) || (b.rb && !b.rb->detectCollisions())) return false;
    if (world->LayersIgnored(a.layer, b.layer)) return false;
    const bool aDynamic = a.rb && !a.rb->isKinematic() && !a.trigger;
    const bool bDynamic = b.rb && !b.rb->isKinematic() && !b.trigger;
    return a.trigger || b.trigger || aDynamic || bDynamic;
}

namespace {
World* g_world = nullptr;  // made at first use; lives for the process: components may outlive any static order
const ClassState kClassState{[] {
    if (g_world) g_world->ResetSettings();
}};
}  // namespace

World& W() {
    if (!g_world) {
        UseBulletMemoryPools();
        g_world = new World;
        Runtime::AddSystem(*g_world);
        TypeRegistry::RegisterAsset<PhysicsSettings>();
    }
    g_world->ApplySettingsIfDue();
    return *g_world;
}

void Add(Collider& c) { W().Add(c); }
void Remove(Collider& c) { W().Remove(c); }
void Changed(Collider& c) { W().Changed(c); }
void Add(Rigidbody& rb) { W().Add(rb); }
void Remove(Rigidbody& rb) { W().Remove(rb); }
void Forget(Collider& c) { W().Forget(c); }
void Forget(Rigidbody& rb) { W().Forget(rb); }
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
