#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pools/PoolObject.h"

// A pooled blast made of several particle layers (the flash, the fireball, the smoke, the sparks and
// the debris): each reuse starts every layer over, and the effect goes back to its pool once the
// longest-lived of them has faded.
class BlastFx final : public Game::Core::PoolObject {
    VELMORA_COMPONENT(BlastFx)
public:
    std::vector<Engine::Ref<Engine::ParticleSystem>> layers;

    // Seconds of game time from the start until the last particle has faded.
    float Length() const;

    void OnObjectReuse() override;
    void Reflect(Engine::FieldVisitor& v) override;
};
