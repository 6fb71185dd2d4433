#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine {

namespace PhysicsInternal {
struct BodySlot;
class World;
}  // namespace PhysicsInternal

// How AddForce reads its vector: a force (N) or acceleration (m/s²) acts over the next step; an impulse
// (N·s) or velocity change (m/s) takes effect at once. Acceleration and velocity change ignore mass.
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };
VELMORA_ENUM(ForceMode, {"Force", 0}, {"Acceleration", 5}, {"Impulse", 1}, {"VelocityChange", 2})

// Flags that freeze movement along or rotation about world axes.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

// Discrete bodies are tested for contact at each step's end pose; continuous ones also sweep from pose
// to pose against static colliders, so fast ones (projectiles, a dash) do not pass through thin walls.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1 };
VELMORA_ENUM(CollisionDetectionMode, {"Discrete", 0}, {"Continuous", 1})

// A simulated body. Dynamic bodies move their transform after each physics step; kinematic bodies follow
// their transform (or MovePosition/MoveRotation) and push dynamic bodies without being pushed back.
class Rigidbody final : public Component {
    VELMORA_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;
    void Reflect(FieldVisitor& v) override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    // Off: the body passes through everything and triggers nothing; it still moves.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode) { collisionDetectionMode_ = mode; }

    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v);
    const Vector3& angularVelocity() const { return angularVelocity_; }  // radians per second
    void SetAngularVelocity(const Vector3& w);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`: full force at the centre, falling off linearly to 0 at `radius`
    // (radius 0: no fall-off). `upwardsModifier` lowers the apparent centre by that many metres, so the
    // push tilts upwards. Bodies farther than `radius` are not pushed.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies travel to the target during the next step; dynamic ones are placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    PhysicsInternal::BodySlot* slot() const { return slot_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsInternal::World;
    void Changed();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    int constraints_ = kFreezeNone;
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    Vector3 force_{0, 0, 0};  // world force to apply over the next step
    Vector3 torque_{0, 0, 0};
    bool hasMoveTarget_ = false;
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_ = kIdentity;
    PhysicsInternal::BodySlot* slot_ = nullptr;
    PhysicsInternal::BodySlot* parked_ = nullptr;  // kept by the world while switched off
};

// Links this object's body to another with a ball joint whose swing and twist are limited (ragdoll bones).
class CharacterJoint final : public Component {
    VELMORA_COMPONENT(CharacterJoint)
public:
    void Reflect(FieldVisitor& v) override;
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0, 0, 0};  // in this object's local space
    Vector3 axis{1, 0, 0};    // twist axis, local
    float swingLimit = 45;    // degrees
    float twistLimit = 30;    // degrees

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
