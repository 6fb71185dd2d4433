#pragma once
// The Bullet world behind the physics components, shared by the module's .cpp files: registration and
// the layer matrix (PhysicsWorld.cpp), shape and body building (PhysicsShapes.cpp), the fixed step and
// pose sync (PhysicsStep.cpp), scene queries (PhysicsQueries.cpp), trigger pairs (PhysicsTriggers.cpp) and
// the Bullet world's own step passes (StepWorld.cpp).
// It carries Bullet types: include it from this module's .cpp files only, never from a header.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
class GameObject;
class PhysicsSettings;
}  // namespace Engine

namespace Engine::PhysicsInternal {

// An object's broadphase box and the pose and proxy it was worked out from.
struct BoxRecord {
    btTransform pose = btTransform::getIdentity();
    btVector3 min{0, 0, 0}, max{0, 0, 0};
    const btBroadphaseProxy* proxy = nullptr;  // null: nothing known
};

// A kinematic body's pose and the velocities Bullet derived from it with the time step.
struct MotionRecord {
    btTransform pose = btTransform::getIdentity();
    btVector3 linear{0, 0, 0}, angular{0, 0, 0};
    btScalar dt = 0;  // 0: nothing known
};

// Bullet's world with two passes of its step made cheap for objects that did not change: the
// broadphase box of a still object and the velocity a still kinematic body is given. Each result is
// what Bullet would work out itself, so the step plays as before, bit for bit (StepWorld.cpp).
class StepWorld final : public btDiscreteDynamicsWorld {
public:
    StepWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), broadphase_(*broadphase) {}

    // Bullet's box update, remembered for the step's own pass. Hides the base's: every update the
    // module makes goes through here.
    void updateSingleAabb(btCollisionObject* o);
    // The same for an object that may not have changed: then only its stage is kept, as Bullet would.
    void RefreshAabb(btCollisionObject& o);

    void updateAabbs() override;
    void saveKinematicState(btScalar dt) override;

private:
    btDbvtBroadphase& broadphase_;
};

// What a Bullet collision object's user pointer names. A Bullet object stays in the Bullet world from
// its first use until its slot goes, because taking it out and putting it back allocates a broadphase
// proxy each time; while not live it is held (World::Hold): no shape, no simulation, no pairs, and
// queries pass it by.
struct Owner {
    bool isBody = false;
    bool added = false;  // in the Bullet world
    bool live = false;   // in play
    BoxRecord box;       // kept by StepWorld
};

struct BodySlot;

// What a slot's pose counter starts at: no transform has made that many changes.
constexpr uint64_t kUnsynced = ~uint64_t{0};

struct ColliderSlot final : Owner {
    Collider* collider = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;  // a mesh shape reads these in place
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btCollisionObject> object;  // when not part of a body; kept while out of the world
    BodySlot* body = nullptr;
    Rigidbody* ownBody = nullptr;  // the object's body when placed (also for a trigger, which stands alone)
    int childIndex = -1;
    int layer = -1;
    size_t parkedIndex = 0;  // place among the parked slots while the collider is switched off
    Vector3 builtScale{0, 0, 0};
    bool placeDirty = true;            // attachment to a body (or not) is decided again
    bool shapeDirty = true;            // the shape's values changed: it is built again
    bool reported = false;             // the bad-value error was logged
    uint64_t poseChanges = kUnsynced;  // the transform's worldChanges() when its pose was last checked
};

struct BodySlot final : Owner {
    BodySlot() { isBody = true; }
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> children;
    bool dirty = true;
    int layer = -1;
    size_t parkedIndex = 0;
    Vector3 writtenPosition{0, 0, 0};  // the pose last given to the transform
    Quaternion writtenRotation = kIdentity;
    uint64_t poseChanges = kUnsynced;  // the transform's worldChanges() when its pose was last in step
    MotionRecord motion;               // kept by StepWorld
};

void ClampContinuousMotion(const Rigidbody& rb, btRigidBody& body, btCollisionWorld& world,
                           const btVector3& from);  // Rigidbody.cpp

struct JointSlot {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;
};

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Gl(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// The collider a Bullet object (and, for a body, its compound child) stands for; null for a body
// without colliders.
Collider* ColliderOf(const btCollisionObject* o, int childIndex);

class World final : public FrameSystem {
public:
    World();

    // Registration (PhysicsWorld.cpp).
    void Add(Collider& c);
    void Remove(Collider& c);
    void Changed(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Changed(Rigidbody& rb);
    void Add(CharacterJoint& j);
    void Remove(CharacterJoint& j);

    // Frees what a switched-off component kept for its next switch-on (PhysicsWorld.cpp).
    void Forget(Collider& c);
    void Forget(Rigidbody& rb);

    // Settings and the layer matrix (PhysicsWorld.cpp): the settings asset is read at first use and
    // again after ResetSettings, which puts the defaults back first.
    void ApplySettingsIfDue();
    void ResetSettings();
    bool queriesHitTriggers = true;
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    void IgnoreLayers(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const;

    // The frame (PhysicsStep.cpp).
    void FixedStep() override;
    void SyncAll(float dt);
    // Structure and poses are brought up to date lazily, so queries see objects made this frame.
    void PrepareQuery();
    void MarkPosesDirty();

    // Queries (PhysicsQueries.cpp).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int mask,
                 QueryTriggerInteraction triggers);
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results, int mask,
                      QueryTriggerInteraction triggers);
    Vector3 ClosestPoint(const Collider& c, const Vector3& point, float searchRadius);

    // For query structures of their own (the exact ray casts).
    size_t ColliderCount() const { return colliders_.size(); }
    Collider& ColliderAt(size_t i) const { return *colliders_[i]->collider; }
    uint64_t ColliderVersion() const { return colliderVersion_; }

private:
    // Which pairs of objects meet: never static with static or parts of one body, never ignored layers.
    struct Filter final : btOverlapFilterCallback {
        World* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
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
    static ColliderSlot*& Parked(Collider& c) { return c.parked_; }
    static BodySlot*& Parked(Rigidbody& rb) { return rb.parked_; }
    void MarkOwnerDirty(Collider& c);

    // Shapes and bodies (PhysicsShapes.cpp).
    static btTransform CenterPose(const Collider& c, bool includeObjectPose);
    std::unique_ptr<btCollisionShape> BuildShape(ColliderSlot& s, const Vector3& scale);
    void Hold(btCollisionObject& o, Owner& owner);
    void Resume(btCollisionObject& o, Owner& owner, btCollisionShape& shape, int activation);
    void Release(btCollisionObject& o, Owner& owner, bool isBody);
    void FindPairs(btCollisionObject& o);
    void DetachFromBody(ColliderSlot& s);
    void DropObject(ColliderSlot& s);
    void DropConstraint(JointSlot& j);
    void EnsureStructure();
    void RebuildCollider(ColliderSlot& s);
    void RebuildBody(BodySlot& b);
    void BuildJoint(JointSlot& j);

    // Pose sync (PhysicsStep.cpp).
    void Refilter(btCollisionObject* o);
    void SyncColliderPoses();
    void SyncBodyPose(BodySlot& b, float dt);
    void PushState(BodySlot& b, float dt);
    void PullState(BodySlot& b);

    // Query helpers (PhysicsQueries.cpp).
    bool HitsTriggers(QueryTriggerInteraction t) const;
    const btCollisionObject* ObjectOf(const ColliderSlot& s) const;
    btTransform WorldTransformOf(const ColliderSlot& s) const;
    btVector3 Closest(const ColliderSlot& s, const btVector3& p, btScalar searchRadius) const;

    // Trigger pairs (PhysicsTriggers.cpp).
    void CollectTriggerPairs();
    void AddTouchingTriggerPairs();  // from the contacts the dispatcher holds now
    void AddTriggerPair(Collider* a, Collider* b);
    void DeliverTriggers();
    void Deliver(const TriggerPair& p, bool enter);
    void SendToObject(GameObject& go, Collider& other, bool enter);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    StepWorld world_;
    Filter filter_;
    btEmptyShape heldShape_;  // what held objects carry
    Vector3 gravity_{0, -9.81f, 0};
    uint32_t ignore_[kLayerCount] = {};
    bool settingsDue_ = true;
    uint64_t serials_ = 0;
    uint64_t colliderVersion_ = 0;  // bumped when the collider list or a shape changes, and by SyncTransforms
    bool structureDirty_ = false;
    bool poseSyncDue_ = false;
    // Layers are compared only after some object's layer changed (or the layer matrix did).
    uint64_t layerChangesSeen_ = kUnsynced;
    bool layersDue_ = false;
    std::vector<std::unique_ptr<ColliderSlot>> colliders_;  // registration order
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    // Slots of switched-off components, with their shapes and Bullet objects, so that a pooled object
    // switched on again allocates nothing.
    std::vector<std::unique_ptr<ColliderSlot>> parkedColliders_;
    std::vector<std::unique_ptr<BodySlot>> parkedBodies_;
    std::vector<std::unique_ptr<JointSlot>> joints_;
    std::vector<Found> found_;
    static constexpr size_t kTriggerPairRoom = 64;
    std::vector<TriggerPair> pairs_, nextPairs_, exits_, enters_;
    std::vector<ObjectId> receivers_;
    std::vector<const btCollisionObject*> triggers_;  // the live triggers, gathered per step when needed
};

// The one world, made (and its settings applied) at first use.
World& W();

}  // namespace Engine::PhysicsInternal
