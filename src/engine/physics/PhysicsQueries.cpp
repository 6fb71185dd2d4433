// Scene queries against the Bullet world: ray casts, sphere overlaps and nearest points on shapes.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"

namespace Engine::PhysicsInternal {

namespace {

// Answers ray, sphere overlap and nearest-point queries against the Bullet world. Each World query
// that passes its argument checks runs PrepareQuery first, so pending rebuilds and moved
// transforms reach Bullet before anything is measured. Rays go through Bullet's own ray test, with
// RayCallback filtering objects and keeping the hit. Overlaps walk the collider slots instead and
// measure each candidate with Closest, which moves the point into shape space for ClosestLocal and
// the result back. The Physics functions at the end forward to the one world from W().
constexpr float kMaxRayLength = 1e5f;

// Point of triangle abc nearest to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // The point lies beyond edge ab, so it is projected onto that edge. With a (0,0,0), b (4,0,0),
    // c (0,4,0) and p (1,-2,0), d1 is 4 and d3 is -12, so the result is a quarter of the way
    // along: (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only a point that projects inside the face gets here; the three areas become weights that
    // sum to one.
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
            // The margin is part of the box's real size, so it must be counted. A point inside
            // clamps to itself, which gives distance 0.
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return {btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z())};
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            const btScalar len = p.length();
            // Returning inner points unchanged also keeps the centre, where len is 0, away from
            // the division.
            return len <= r ? p : p * (r / len);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            const int axis = cap.getUpAxis();
            btVector3 q(0, 0, 0);
            // The half height covers only the straight part, without the caps. With radius 0.5,
            // half height 1 and the y axis, (0,3,0) gives q (0,1,0) and then the surface point
            // (0,1.5,0).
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
            // A finite radius limits the tree walk to triangles near the point. An infinite one
            // cannot form a usable box, so the mesh's own bounds are taken and every triangle is
            // visited.
            if (std::isfinite(searchRadius)) {
                lo = p - btVector3(searchRadius, searchRadius, searchRadius);
                hi = p + btVector3(searchRadius, searchRadius, searchRadius);
            } else {
                shape.getAabb(btTransform::getIdentity(), lo, hi);
            }
            static_cast<const btBvhTriangleMeshShape&>(shape).processAllTriangles(&nearest, lo, hi);
            return nearest.best;
        }
        default: return p;
    }
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(int m, bool t) : mask(m), hitTriggers(t) {}
    int mask;
    bool hitTriggers;
    Collider* best = nullptr;
    btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The user pointer was stored as an Owner*, so it has to be read back as one before the
        // cast down to a body or collider slot.
        auto* owner = static_cast<Owner*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        // A held object stays in the broadphase with a placeholder shape and must not be hit.
        if (!owner->live) return false;
        // The body's own layer decides for all its colliders. Triggers need no test here, since
        // RebuildCollider never puts one into a body.
        if (owner->isBody) return (mask >> static_cast<BodySlot*>(owner)->rb->gameObject().layer()) & 1;
        const Collider& c = *static_cast<ColliderSlot*>(owner)->collider;
        return ((mask >> c.gameObject().layer()) & 1) && (hitTriggers || !c.isTrigger());
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(r.m_collisionObject, child);
        // Leaving the fraction as it was lets the ray go on to other hits.
        if (!c) return m_closestHitFraction;
        // Lowering the fraction shortens the ray, so Bullet reports only hits at least as near
        // from here on.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool World::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int mask,
                    QueryTriggerInteraction triggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values;
    // hit stays untouched.
    if (!(len > 0) || !(maxDistance > 0)) return false;
    PrepareQuery();
    const Vector3 dir = direction / len;
    // Bullet needs a finite end point, and callers may pass an infinite distance.
    const float reach = std::min(maxDistance, kMaxRayLength);
    RayCallback cb(mask, HitsTriggers(triggers));
    const btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
    world_.rayTest(from, to, cb);
    if (!cb.best) return false;
    hit.collider = cb.best;
    // The fraction is relative to the clamped reach, not to maxDistance: 0.0001 of a reach of
    // 100000 is 10 units.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(Gl(cb.normal));
    return true;
}

int World::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int mask,
                         QueryTriggerInteraction triggers) {
    if (!(radius >= 0)) {
        Log::Error("Physics.OverlapSphere: radius {} must not be negative", radius);
        return 0;
    }
    PrepareQuery();
    const bool hitTriggers = HitsTriggers(triggers);
    const btVector3 c = Bt(center);
    // Clearing keeps the capacity, so repeated queries seldom allocate.
    found_.clear();
    for (auto& s : colliders_) {
        const btCollisionObject* o = ObjectOf(*s);
        if (!o || !o->getBroadphaseHandle()) continue;
        if (!((mask >> s->collider->gameObject().layer()) & 1) || (s->collider->isTrigger() && !hitTriggers)) continue;
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        // Cheap rejection before the exact distance: the box grows by the radius and the centre is
        // tested as a box of no size. A box ending at x = 2 with radius 1 rejects a centre at x =
        // 3.5. For a collider in a body this is the box of the whole compound.
        if (!TestAabbAgainstAabb2(proxy->m_aabbMin - btVector3(radius, radius, radius),
                                  proxy->m_aabbMax + btVector3(radius, radius, radius), c, c))
            continue;
        const btScalar d = (Closest(*s, c, radius) - c).length();
        if (d <= radius) found_.push_back({s->collider, d, s->collider->gameObject().Id()});
    }
    // Every shape that contains the centre has distance 0, so ties are common; the ids give them a
    // repeatable order.
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.id.index != b.id.index) return a.id.index < b.id.index;
        return a.collider->Id().index < b.collider->Id().index;
    });
    // The cut comes after the sort, so a short span loses the farthest hits. The return value
    // counts the entries written, not all hits found.
    const size_t n = std::min(found_.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = found_[i].collider;
    return static_cast<int>(n);
}

Vector3 World::ClosestPoint(const Collider& c, const Vector3& point, float searchRadius) {
    PrepareQuery();
    ColliderSlot* s = c.slot();
    // Closest needs a live object to take a pose from; without one the point comes back unchanged.
    if (!s || !ObjectOf(*s)) return point;
    return Gl(Closest(*s, Bt(point), searchRadius));
}

bool World::HitsTriggers(QueryTriggerInteraction t) const {
    return t == QueryTriggerInteraction::Collide || (t == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

// A collider is represented by its own object or, as a child of a compound, by its body's object,
// which siblings share. Null means it is in neither at the moment, and callers must check for
// that.
const btCollisionObject* World::ObjectOf(const ColliderSlot& s) const {
    if (s.live) return s.object.get();
    if (s.body && s.body->live && s.childIndex >= 0) return s.body->body.get();
    return nullptr;
}

// Call only when ObjectOf gives an object, as the body is dereferenced unchecked. An unrotated
// body at (10,0,0) with a child at (0,1,0) gives (10,1,0).
btTransform World::WorldTransformOf(const ColliderSlot& s) const {
    if (s.live) return s.object->getWorldTransform();
    return s.body->body->getWorldTransform() * s.body->compound->getChildTransform(s.childIndex);
}

// Scale is baked into the shape, so this transform only rotates and moves; lengths match in both
// spaces and searchRadius passes through unconverted.
btVector3 World::Closest(const ColliderSlot& s, const btVector3& p, btScalar searchRadius) const {
    const btTransform t = WorldTransformOf(s);
    return t * ClosestLocal(*s.shape, t.invXform(p), searchRadius);
}

Vector3 ClosestPoint(const Collider& c, const Vector3& point, float searchRadius) {
    return W().ClosestPoint(c, point, searchRadius);
}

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

}  // namespace Engine
