#pragma once
// A level with live pools of the shipped projectile, a wall maker and damage targets.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/Registration.h"
#include "game/feel/Registration.h"
#include "game/player/IHealth.h"
#include "game/view/Registration.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/Registration.h"
#include "support/EngineFixture.h"

namespace Test {

// Records the damage it takes.
class DamageProbe final : public Engine::Component, public IHealth {
    VELMORA_COMPONENT(DamageProbe)
public:
    void Damage(float damage) override { taken.push_back(damage); }
    std::vector<float> taken;
};

class WeaponScene : public EngineFixture {
protected:
    static constexpr const char* kProjectile = "templates/Projectile";

    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterRenderTypes();
        Game::RegisterPoolTypes();
        Game::RegisterWeaponTypes();
        Game::RegisterFeelTypes();
        Game::RegisterViewTypes();
        Engine::Time::SetTimeScale(1);
        pools = Game::Core::PoolManager::Instance();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    // A scene pool of `size` shipped projectiles that hands out the oldest again when all are flying.
    void MakeProjectilePool(int size) {
        ASSERT_TRUE(pools->CreateScenePool(kProjectile, size, Engine::GameObject::Create("Pools")->transform(), false));
    }
    Projectile* Fire(const Engine::Vector3& from, const Engine::Vector3& velocity, int damage = 20) {
        auto* projectile = pools->Reuse<Projectile>(kProjectile);
        if (projectile) projectile->Send(from, Engine::kIdentity, velocity, damage);
        return projectile;
    }
    // A box on the obstacle layer, `thickness` deep along z, centred at (0, 1, z).
    Engine::BoxCollider* MakeWall(float z, float thickness) {
        auto* go = Engine::GameObject::Create("Wall");
        go->SetLayer(kObstacleLayer);
        go->transform().SetPosition({0, 1, z});
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({4, 2, thickness});
        return box;
    }
    // A 1 m box at (0, 1, z), tagged as given.
    Engine::GameObject* MakeTarget(float z, const char* tag) {
        auto* go = Engine::GameObject::Create("Target");
        go->SetTag(tag);
        go->transform().SetPosition({0, 1, z});
        go->AddComponent<Engine::BoxCollider>();
        return go;
    }

    static constexpr int kObstacleLayer = 10;
    Game::Core::PoolManager* pools = nullptr;
};

}  // namespace Test
