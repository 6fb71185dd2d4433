#include <cstdint>
#include <cstring>

#include "engine/physics/BulletWorld.h"

namespace Engine::PhysicsInternal {

namespace {

// Bit for bit, all four lanes: what Bullet computes from equal bits is then the same.
bool Same(const btVector3& a, const btVector3& b) {
    static_assert(sizeof(btScalar) == sizeof(std::uint32_t));
    const btScalar* x = a;
    const btScalar* y = b;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t u = 0, v = 0;
        std::memcpy(&u, x + i, sizeof u);
        std::memcpy(&v, y + i, sizeof v);
        if (u != v) return false;
    }
    return true;
}

bool Same(const btTransform& a, const btTransform& b) {
    return Same(a.getBasis()[0], b.getBasis()[0]) && Same(a.getBasis()[1], b.getBasis()[1]) &&
           Same(a.getBasis()[2], b.getBasis()[2]) && Same(a.getOrigin(), b.getOrigin());
}

Owner& OwnerOf(const btCollisionObject& o) { return *static_cast<Owner*>(o.getUserPointer()); }

bool BoxStands(const btCollisionObject& o, const BoxRecord& r) {
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    return r.proxy == proxy && o.isStaticOrKinematicObject() && Same(o.getWorldTransform(), r.pose) &&
           Same(proxy->m_aabbMin, r.min) && Same(proxy->m_aabbMax, r.max) &&
           static_cast<const btDbvtProxy*>(proxy)->stage != btDbvtBroadphase::STAGECOUNT;
}

// What btDbvtBroadphase::setAabb does with the box a proxy has already (it lies inside the proxy's
// leaf): the proxy moves to the head of the current stage's list, so that it stays in the moving set.
void Restage(btDbvtBroadphase& bp, btDbvtProxy& p) {
    ++bp.m_updates_call;
    btDbvtProxy*& from = bp.m_stageRoots[p.stage];
    if (p.links[0])
        p.links[0]->links[1] = p.links[1];
    else
        from = p.links[1];
    if (p.links[1]) p.links[1]->links[0] = p.links[0];
    btDbvtProxy*& to = bp.m_stageRoots[bp.m_stageCurrent];
    p.stage = bp.m_stageCurrent;
    p.links[0] = nullptr;
    p.links[1] = to;
    if (to) to->links[0] = &p;
    to = &p;
}

}  // namespace

void StepWorld::updateSingleAabb(btCollisionObject* o) {
    btDiscreteDynamicsWorld::updateSingleAabb(o);
    BoxRecord& r = OwnerOf(*o).box;
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    // A box too large to move is left as it was and the object taken out of simulation: not remembered.
    const bool kept = o->isStaticObject() || (proxy->m_aabbMax - proxy->m_aabbMin).length2() < btScalar(1e12);
    r.proxy = kept ? proxy : nullptr;
    r.pose = o->getWorldTransform();
    r.min = proxy->m_aabbMin;
    r.max = proxy->m_aabbMax;
}

// A static or kinematic object whose pose and box stand as they were when its box was last worked
// out only keeps its place in the broadphase's stages.
void StepWorld::RefreshAabb(btCollisionObject& o) {
    if (BoxStands(o, OwnerOf(o).box))
        Restage(broadphase_, *static_cast<btDbvtProxy*>(o.getBroadphaseHandle()));
    else
        updateSingleAabb(&o);
}

void StepWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); i++) {
        btCollisionObject* o = m_collisionObjects[i];
        if (m_forceUpdateAllAabbs || o->isActive()) RefreshAabb(*o);
    }
}

// As Bullet's own pass, but a kinematic body that stands where its velocities were last derived,
// with those velocities and the same step, is left as it is: deriving them again gives the same bits.
void StepWorld::saveKinematicState(btScalar dt) {
    for (int i = 0; i < m_collisionObjects.size(); i++) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        BodySlot& slot = static_cast<BodySlot&>(OwnerOf(*body));
        // No shape: nothing meets it, so nothing reads its velocity, which is set afresh when it gets one.
        if (slot.children.empty()) continue;
        MotionRecord& r = slot.motion;
        const btTransform& pose = body->getWorldTransform();
        if (r.dt == dt && dt != 0 && !body->getMotionState() && Same(pose, r.pose) &&
            Same(body->getInterpolationWorldTransform(), r.pose) && Same(body->getLinearVelocity(), r.linear) &&
            Same(body->getAngularVelocity(), r.angular) && Same(body->getInterpolationLinearVelocity(), r.linear) &&
            Same(body->getInterpolationAngularVelocity(), r.angular))
            continue;
        // Remembered only when the body starts from where it stands: what a still body repeats.
        const bool still = Same(body->getInterpolationWorldTransform(), pose);
        body->saveKinematicState(dt);
        r.dt = still && !body->getMotionState() ? dt : 0;
        r.pose = body->getWorldTransform();
        r.linear = body->getLinearVelocity();
        r.angular = body->getAngularVelocity();
    }
}

}  // namespace Engine::PhysicsInternal
