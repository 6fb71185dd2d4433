// Trigger pairs: after each step the touching pairs with a trigger among them are compared with the
// last step's, and the components of both objects hear OnTriggerExit, then OnTriggerEnter.
// Bullet finds the step's contacts before it moves the bodies, so a pair counts as touching when it
// touched there or touches at the poses the step ended with: an overlap is heard in the step in which
// it begins, and one that a fast object passes through within a step is still heard.
#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"

namespace Engine::PhysicsInternal {

namespace {
bool IsTrigger(const btCollisionObject* o) { return !o->hasContactResponse(); }
}  // namespace

void World::AddTouchingTriggerPairs() {
    const int count = dispatcher_.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (const btManifoldPoint& point = m->getContactPoint(p); point.getDistance() <= 0) {
                AddTriggerPair(ColliderOf(m->getBody0(), point.m_index0), ColliderOf(m->getBody1(), point.m_index1));
                break;
            }
    }
}

void World::AddTriggerPair(Collider* a, Collider* b) {
    if (!a || !b || (!a->isTrigger() && !b->isTrigger())) return;
    if (a->slot()->serial > b->slot()->serial) std::swap(a, b);
    nextPairs_.push_back({a->Id(), b->Id(), a->slot()->serial, b->slot()->serial});
}

void World::CollectTriggerPairs() {
    nextPairs_.clear();
    // The step's own contacts, found where it began ...
    AddTouchingTriggerPairs();
    // ... then where it ended: a body the step moved over a trigger has its broadphase box brought
    // to where it is now (so the pair exists), and every pair with a trigger in it is tested again.
    // A trigger's contacts steer nothing, so testing them again changes no body's motion.
    triggers_.clear();
    bool gathered = false;
    for (auto& body : bodies_) {
        btRigidBody* moved = body->body.get();
        if (!body->live || !moved->isActive() || moved->isStaticOrKinematicObject()) continue;
        if (!gathered)  // once, when the first moved body needs them
            for (auto& slot : colliders_)
                if (slot->live && slot->object && IsTrigger(slot->object.get()))
                    triggers_.push_back(slot->object.get());
        gathered = true;
        btVector3 min, max;
        moved->getCollisionShape()->getAabb(moved->getWorldTransform(), min, max);
        for (const btCollisionObject* trigger : triggers_) {
            const btBroadphaseProxy* proxy = trigger->getBroadphaseHandle();
            if (TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax)) {
                world_.updateSingleAabb(moved);
                break;
            }
        }
    }
    btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (IsTrigger(a) || IsTrigger(b))
            btCollisionDispatcher::defaultNearCallback(pairs[i], dispatcher_, world_.getDispatchInfo());
    }
    AddTouchingTriggerPairs();
    std::sort(nextPairs_.begin(), nextPairs_.end());
    nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end()), nextPairs_.end());
}

void World::DeliverTriggers() {
    CollectTriggerPairs();
    // Pairs that ended (also because a collider was switched off), then pairs that began, in pair order.
    size_t i = 0, j = 0;
    exits_.clear();
    enters_.clear();
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i] < nextPairs_[j]))
            exits_.push_back(pairs_[i++]);
        else if (i == pairs_.size() || nextPairs_[j] < pairs_[i])
            enters_.push_back(nextPairs_[j++]);
        else
            ++i, ++j;
    }
    pairs_.swap(nextPairs_);
    for (const TriggerPair& p : exits_) Deliver(p, false);
    for (const TriggerPair& p : enters_) Deliver(p, true);
}

// Colliders are looked up by id for each pair, since an earlier handler may have destroyed one.
void World::Deliver(const TriggerPair& p, bool enter) {
    auto* a = static_cast<Collider*>(Object::Find(p.a));
    auto* b = static_cast<Collider*>(Object::Find(p.b));
    if (!a || !b) return;  // a destroyed collider ends its pairs silently
    SendToObject(a->gameObject(), *b, enter);
    SendToObject(b->gameObject(), *a, enter);
}

void World::SendToObject(GameObject& go, Collider& other, bool enter) {
    if (go.IsDestroying() || !go.activeInHierarchy()) return;
    receivers_.clear();
    for (auto& c : go.components()) receivers_.push_back(c->Id());
    for (ObjectId id : receivers_) {
        auto* c = static_cast<Component*>(Object::Find(id));
        if (!c || c->IsDestroying()) continue;
        try {
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Log::Exception("{} of {} on '{}': {}", enter ? "OnTriggerEnter" : "OnTriggerExit", c->TypeName(),
                           c->TraceName(), e.what());
        }
    }
}

}  // namespace Engine::PhysicsInternal
