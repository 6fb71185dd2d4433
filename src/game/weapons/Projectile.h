#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "framework/pools/PoolObject.h"

// A pooled bullet: a trigger body that flies until it touches anything or 5 s of real time pass.
// Targets tagged as player or guard take its damage through IHealth. Each step it also sweeps a ray
// over the distance it is about to fly, so a fast shot cannot skip through a thin wall between steps.
class Projectile final : public Game::Core::PoolObject {
    VELMORA_COMPONENT(Projectile)
public:
    static constexpr float kLifetime = 5;  // real seconds

    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::TrailRenderer> trail;

    void Send(const Engine::Vector3& pos, const Engine::Quaternion& rot, const Engine::Vector3& velocity, int damage);
    int damage() const { return damage_; }

    void OnObjectReuse() override;
    void Destroy() override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void Hit(Engine::Collider& other);

    int damage_ = 0;
    int sweepMask_ = Engine::kAllLayers;  // the layers this projectile's layer collides with
};
