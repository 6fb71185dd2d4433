#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/FlyToPlayer.h"

// A coin lying in the level: the creature's touch announces the pickup (the money pays it), then the
// coin flies at the creature, shrinks with a sparkle and is gone. Anything else passes through it.
class PickUpCoin final : public Engine::Component, private FlyToPlayer {
    VELMORA_COMPONENT(PickUpCoin)
public:
    static inline Engine::Event<> OnPickUp{"PickUpCoin.OnPickUp"};

    Engine::Ref<Engine::SphereCollider> trigger;
    Engine::Ref<Engine::Transform> mesh;
    Engine::Ref<Engine::ParticleSystem> particle;

    bool IsPicked() const { return picked; }

    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    size_t ThingCount() const override { return 1; }
    Engine::Vector3 ThingPosition(size_t) const override { return transform().position(); }
    void PlaceThing(size_t, const Engine::Vector3& position) override { transform().SetPosition(position); }
    void Vanish(float duration) override;
    void Landed() override { gameObject().SetActive(false); }

    bool picked = false;
};
