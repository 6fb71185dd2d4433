/*
 * Flies a pooled shot from Send to its first hit or the end of its lifetime, then ends it through
 * Destroy. Two detectors lead to Hit: a ray cast ahead in each physics step and the trigger
 * callback, both idle while the object is out of use. The lifetime timer hangs on the transform's
 * tweens, so Hit and OnObjectReuse cancel it by killing them.
 */
#include "game/weapons/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics.h"
#include "game/model/Constants.h"
#include "game/player/IHealth.h"

void Projectile::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "rb", rb);
    Engine::Field(v, "trail", trail);
}

void Projectile::Awake() {
    if (!rb) Engine::Log::Error("Projectile on '{}': rb is not set; it cannot fly", gameObject().Path());
    const int layer = gameObject().layer();
    sweepMask_ = 0;
    // Bit n is set when layer n is not ignored, so the ray meets what the collision settings
    // allow. The mask is computed once, so a later change of layer is not picked up.
    for (int other = 0; other < Engine::kLayerCount; ++other)
        if (!Engine::Physics::GetIgnoreLayerCollision(layer, other)) sweepMask_ |= Engine::LayerBit(other);
}

void Projectile::Send(const Engine::Vector3& pos, const Engine::Quaternion& rot, const Engine::Vector3& velocity,
                      int damage) {
    transform().SetPositionAndRotation(pos, rot);
    if (Engine::TrailRenderer* ribbon = trail.Get()) {
        ribbon->transform().SetPosition(pos);
        // Drops the points of the previous flight, or the ribbon could stretch from there to the
        // new start.
        ribbon->Clear();
        ribbon->SetEnabled(true);
    }
    damage_ = damage;
    if (Engine::Rigidbody* body = rb.Get()) body->SetVelocity(velocity);
    // Under the transform, so that stopping its tweens (a hit, a reuse) cancels it.
    Engine::Tweens::DelayedCall(
        kLifetime, [this] { Destroy(); }, true)
        .SetTarget(&transform());
}

void Projectile::FixedUpdate() {
    Engine::Rigidbody* body = rb.Get();
    if (!body || !IsPoolObjectUsed()) return;
    const Engine::Vector3 velocity = body->velocity();
    // At 20 m/s and a 0.02 s step the ray is 0.4 m long.
    const float reach = glm::length(velocity) * Engine::Time::fixedDeltaTime();
    // Stops a resting body before the division by its speed below; written this way it also
    // rejects NaN.
    if (!(reach > 0)) return;
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(transform().position(), velocity / glm::length(velocity), hit, reach, sweepMask_,
                                 Engine::QueryTriggerInteraction::Ignore))
        Hit(*hit.collider);
}

// Another trigger (a coin, the exit's zone) is no target: a shot flies through it, as its sweep does.
void Projectile::OnTriggerEnter(Engine::Collider& other) {
    if (IsPoolObjectUsed() && !other.isTrigger()) Hit(other);
}

void Projectile::Hit(Engine::Collider& other) {
    // Cancelled on a hit, so the old timer cannot end a later flight of the same pooled object.
    Engine::Tweens::Kill(&transform());
    Destroy();
    Engine::GameObject& target = other.gameObject();
    if (!target.CompareTag(Velmora::Constants::Tags::Player) && !target.CompareTag(Velmora::Constants::Tags::Enemy))
        return;
    // The loop ends at the first IHealth component, so a target with two is damaged once.
    for (auto& component : target.components())
        if (auto* health = dynamic_cast<IHealth*>(component.get())) {
            health->Damage(static_cast<float>(damage_));
            return;
        }
}

void Projectile::Destroy() {
    PoolObject::Destroy();
    if (Engine::TrailRenderer* ribbon = trail.Get()) ribbon->SetEnabled(false);
}

void Projectile::OnObjectReuse() {
    PoolObject::OnObjectReuse();
    if (Engine::Rigidbody* body = rb.Get()) body->SetVelocity({0, 0, 0});
    Engine::Tweens::Kill(&transform());
}
