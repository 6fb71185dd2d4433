// Trigger pairs: after each step the touching pairs with a trigger among them are compared with the
// last step's, and the components of both objects hear OnTriggerExit, then OnTriggerEnter.
#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"

namespace Engine::PhysicsInternal {

void World::CollectTriggerPairs() {
    nextPairs_.clear();
    const int count = dispatcher_.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        const btManifoldPoint* touching = nullptr;
        // Bullet also keeps contact points for shapes that are merely close, with a positive
        // distance; one point at zero or below is enough to touch.
        for (int p = 0; p < m->getNumContacts() && !touching; ++p)
            if (m->getContactPoint(p).getDistance() <= 0) touching = &m->getContactPoint(p);
        if (!touching) continue;
        Collider* a = ColliderOf(m->getBody0(), touching->m_index0);
        Collider* b = ColliderOf(m->getBody1(), touching->m_index1);
        if (!a || !b || (!a->isTrigger() && !b->isTrigger())) continue;
        // Bullet may list the two bodies either way round. Ordering by serial gives one form: 7
        // and 3 become 3 and 7.
        if (a->slot()->serial > b->slot()->serial) std::swap(a, b);
        nextPairs_.push_back({a->Id(), b->Id(), a->slot()->serial, b->slot()->serial});
    }
    // The merge in DeliverTriggers relies on both lists being sorted and free of duplicates.
    std::sort(nextPairs_.begin(), nextPairs_.end());
    nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end()), nextPairs_.end());
}

void World::DeliverTriggers() {
    CollectTriggerPairs();
    // Pairs that ended (also because a collider was switched off), then pairs that began, in pair order.
    size_t i = 0, j = 0;
    exits_.clear();
    enters_.clear();
    // Walks both sorted lists together. With A, B before and B, C now, A exits, B is passed over
    // in both, and C enters.
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i] < nextPairs_[j])) exits_.push_back(pairs_[i++]);
        else if (i == pairs_.size() || nextPairs_[j] < pairs_[i]) enters_.push_back(nextPairs_[j++]);
        else ++i, ++j;
    }
    // Done before any handler runs, so pairs_ already describes this step; the old buffer is
    // reused by the next collection.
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
    // An object switched off hears nothing itself, while the other side of the pair still gets its
    // exit.
    if (go.IsDestroying() || !go.activeInHierarchy()) return;
    // Handlers may add or remove components, so the ids are copied first and each is looked up
    // again just before its call.
    receivers_.clear();
    for (auto& c : go.components()) receivers_.push_back(c->Id());
    for (ObjectId id : receivers_) {
        auto* c = static_cast<Component*>(Object::Find(id));
        if (!c || c->IsDestroying()) continue;
        // A throwing handler is logged and the remaining components are still told.
        try {
            if (enter) c->OnTriggerEnter(other);
            else c->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Log::Exception("{} of {} on '{}': {}", enter ? "OnTriggerEnter" : "OnTriggerExit", c->TypeName(),
                           c->TraceName(), e.what());
        }
    }
}

}  // namespace Engine::PhysicsInternal
