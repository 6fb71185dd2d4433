#pragma once
#include "engine/core/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pools/PoolObject.h"

namespace Game::Core {

// A pooled particle effect: plays from the start on reuse and, unless told otherwise, goes back to
// its pool once its duration is over.
class ParticleSystemPoolObject : public PoolObject {
    VELMORA_COMPONENT(ParticleSystemPoolObject)
public:
    bool ReturnToPoolOnPlayed = true;

    // The effect set in the data, else (with a warning) the particle system on this object.
    Engine::ParticleSystem* BaseFX();
    float Duration();

    void OnObjectReuse() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::ParticleSystem> _baseFX;
};

}  // namespace Game::Core
