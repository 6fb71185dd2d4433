/*
 * Restarts a set of particle layers on each reuse and times the effect's end by the slowest layer,
 * measured afresh from the layers' current settings.
 */
#include "game/view/BlastFx.h"

#include <algorithm>

#include "engine/core/Reflect.h"

void BlastFx::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "layers", layers); }

float BlastFx::Length() const {
    float longest = 0;
    // A particle born at the end of the emission still lives its full lifetime: duration 0.5 with
    // lifetime 1.5 counts as 2. Empty references are skipped, and no layers give 0.
    for (const auto& ref : layers)
        if (const Engine::ParticleSystem* layer = ref.Get())
            longest = std::max(longest, layer->duration + layer->startLifetime);
    return longest;
}

void BlastFx::OnObjectReuse() {
    PoolObject::OnObjectReuse();
    for (const auto& ref : layers)
        if (Engine::ParticleSystem* layer = ref.Get()) {
            layer->Stop(true);
            layer->Play();
        }
    Destroy(Length());
}
