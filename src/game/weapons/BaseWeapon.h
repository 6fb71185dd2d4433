#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

// A gun held by a guard. The guard arms it with its damage when created, fires it from the shooting
// behaviour and throws it off when it dies.
class BaseWeapon : public Engine::Component {
public:
    // Names the kind a reference to any gun accepts; each gun type declares its own component name.
    static constexpr const char* kTypeName = "BaseWeapon";

    void Reflect(Engine::FieldVisitor& v) override;

    virtual void Init(int damage);
    virtual void Shoot();
    // Hands the gun to physics: it leaves the dead guard's hand with this velocity.
    virtual void FlyOff(const Engine::Vector3& velocity);

    Engine::Ref<Engine::Rigidbody> rigidbody;  // kinematic while held
};
