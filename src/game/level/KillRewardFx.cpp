/*
 * Runs a pooled coin burst through its stages: reuse resets the coins and throws them as physics
 * bodies, a delayed call freezes them, and the inherited flight carries them to the creature.
 * Landing raises the event and schedules the return. One tween handle holds the delay first and
 * the flight afterwards, so a reuse can stop either stage.
 */
#include "game/level/KillRewardFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "game/enemies/EnemyTuning.h"

namespace {
constexpr float kBurstUp = 0.2f;          // upward share of the burst
constexpr float kBurstDelayShare = 0.5f;  // of T, in real time, before the coins fly

Engine::Vector2 RandomInsideUnitCircle() {
    // Draws points in the square until one falls inside the circle, which spreads them evenly over
    // its area; about 79 % of the draws pass.
    for (;;) {
        const Engine::Vector2 p{Engine::Random::Range(-1.f, 1.f), Engine::Random::Range(-1.f, 1.f)};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}
}  // namespace

void KillRewardFx::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "force", force);
    Engine::Field(v, "rigidbodies", rigidbodies);
    Engine::Field(v, "meshes", meshes);
    Engine::Field(v, "disappearParticles", disappearParticles);
}

void KillRewardFx::Awake() {
    if (rigidbodies.size() > kMaxThings) {
        Engine::Log::Error("KillRewardFx on '{}': field 'rigidbodies' lists {} bodies; the first {} fly",
                           gameObject().Path(), rigidbodies.size(), kMaxThings);
        // Trimmed to the size of the flight's start array, so that no body is thrown out and then
        // left behind by the flight.
        rigidbodies.resize(kMaxThings);
    }
}

void KillRewardFx::OnObjectReuse() {
    PoolObject::OnObjectReuse();
    animationTween.Kill();
    for (const auto& ref : meshes)
        if (Engine::Transform* mesh = ref.Get()) {
            // A shrink still running from the previous use would go on changing the scale after
            // the reset below.
            Engine::Tweens::Kill(mesh);
            mesh->gameObject().SetActive(true);
            mesh->SetLocalScale({1, 1, 1});
        }
    for (const auto& ref : rigidbodies)
        if (Engine::Rigidbody* body = ref.Get()) {
            body->transform().SetLocalPosition({0, 0, 0});
            // Must come before the push, because a kinematic body does not respond to forces; the
            // last flight left it kinematic.
            body->SetKinematic(false);
            const Engine::Vector2 p = RandomInsideUnitCircle();
            // A velocity change ignores mass: with force 3 a coin leaves at up to 3 m/s sideways
            // and 0.6 m/s upwards.
            body->AddForce({p.x * force, kBurstUp * force, p.y * force}, Engine::ForceMode::VelocityChange);
        }
    const float T = EnemyTuning(&GlobalSettings::PickUpKillRewardTime);
    animationTween = Engine::Tweens::DelayedCall(
                         kBurstDelayShare * T, [this] { DoAnimation(); }, true)
                         .SetTarget(this);
}

void KillRewardFx::DoAnimation() {
    for (const auto& ref : rigidbodies)
        if (Engine::Rigidbody* body = ref.Get()) body->SetKinematic(true);
    animationTween = Fly(*this, EnemyTuning(&GlobalSettings::PickUpKillRewardTime));
}

Engine::Vector3 KillRewardFx::ThingPosition(size_t i) const {
    const Engine::Rigidbody* body = rigidbodies[i].Get();
    // An empty reference still fills its index, so the other coins keep theirs.
    return body ? body->position() : transform().position();
}

void KillRewardFx::PlaceThing(size_t i, const Engine::Vector3& position) {
    if (Engine::Rigidbody* body = rigidbodies[i].Get()) body->MovePosition(position);
}

void KillRewardFx::Landed() {
    OnCoinsLanded.Invoke();
    Destroy(kReturnDelay);
}

void KillRewardFx::Vanish(float duration) {
    for (const auto& ref : meshes)
        if (Engine::Transform* mesh = ref.Get()) Engine::Tweens::Scale(*mesh, 0.f, duration);
    for (const auto& ref : disappearParticles)
        if (Engine::ParticleSystem* sparkle = ref.Get()) sparkle->Play();
}
