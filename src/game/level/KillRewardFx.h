#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pools/PoolObject.h"
#include "game/level/FlyToPlayer.h"

// The coins that burst from a fallen guard: thrown out as bodies, then, half of T of real time later,
// flown to the creature and gone; the effect goes back to its pool 0.35 s after.
class KillRewardFx final : public Game::Core::PoolObject, private FlyToPlayer {
    VELMORA_COMPONENT(KillRewardFx)
public:
    // The coins reached the creature.
    static inline Engine::Event<> OnCoinsLanded{"KillRewardFx.OnCoinsLanded"};

    float force = 3;
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;
    std::vector<Engine::Ref<Engine::Transform>> meshes;
    std::vector<Engine::Ref<Engine::ParticleSystem>> disappearParticles;

    void OnObjectReuse() override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void DoAnimation();
    size_t ThingCount() const override { return rigidbodies.size(); }
    Engine::Vector3 ThingPosition(size_t i) const override;
    void PlaceThing(size_t i, const Engine::Vector3& position) override;
    void Vanish(float duration) override;
    void Landed() override;

    static constexpr float kReturnDelay = 0.35f;  // seconds of game time after the flight
    Engine::Tween animationTween;
};
