/*
 * Restarts a pooled particle effect whenever its object is reused, and can schedule the object's
 * return by the effect's duration.
 */
#include "framework/pools/ParticleSystemPoolObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Core {

void ParticleSystemPoolObject::Reflect(Engine::FieldVisitor& v) {
    Field(v, "_baseFX", _baseFX);
    Field(v, "ReturnToPoolOnPlayed", ReturnToPoolOnPlayed);
}

Engine::ParticleSystem* ParticleSystemPoolObject::BaseFX() {
    if (Engine::ParticleSystem* fx = _baseFX.Get()) return fx;
    Engine::Log::Warning("[{}] No base FX serialized!", gameObject().name());
    return gameObject().GetComponent<Engine::ParticleSystem>();
}

// Zero when no effect is found.
float ParticleSystemPoolObject::Duration() {
    Engine::ParticleSystem* fx = BaseFX();
    return fx ? fx->duration : 0.f;
}

void ParticleSystemPoolObject::OnObjectReuse() {
    PoolObject::OnObjectReuse();
    Engine::ParticleSystem* fx = BaseFX();
    // Without an effect there is no duration to wait for, so no return is scheduled here.
    if (!fx) return;
    // A reused effect starts over: particles left from its last use go.
    fx->Stop(true);
    fx->Play();
    // The delay is counted from this reuse, as Play has just restarted the effect.
    if (ReturnToPoolOnPlayed) Destroy(fx->duration);
}

}  // namespace Game::Core
