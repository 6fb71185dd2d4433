#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/weapons/BaseWeapon.h"

// The guards' gun: each shot takes a projectile and a muzzle flash from the pools.
class Rifle final : public BaseWeapon {
    VELMORA_COMPONENT(Rifle)
public:
    static inline Engine::Event<> OnShot{"Rifle.OnShot"};

    std::string muzzleFlash;         // template of the pooled flash effect
    std::string projectileTemplate;  // template of the pooled projectile
    Engine::Ref<Engine::Transform> shootPoint;
    float projectileSpeed = 20;  // metres per second

    void Init(int damage) override;
    void Shoot() override;
    int damage() const { return damage_; }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    int damage_ = 0;
};
