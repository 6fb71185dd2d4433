#pragma once
// Guard levels with the level objects: barrels, coins, doors and the kill reward from the shipped
// templates, a creature that can touch triggers, and loose bodies to throw into them.
#include <string>
#include <vector>

#include "../enemies/GuardScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "framework/pools/Registration.h"
#include "game/level/Registration.h"

namespace Test {

class LevelScene : public GuardScene {
protected:
    void SetUp() override {
        GuardScene::SetUp();
        Engine::RegisterPlatformTypes();
        Game::RegisterPoolTypes();
        Game::RegisterLevelTypes();
        settings.PickUpKillRewardTime = 1;
    }

    // A template instance placed in the level, with optional field overrides of its root.
    static json Placed(const std::string& templ, const std::string& name, Engine::Vector3 at,
                       json rootFields = json::object()) {
        json o{{"template", templ}, {"name", name}, {"position", {at.x, at.y, at.z}}};
        if (!rootFields.empty()) o["overrides"] = {{"", rootFields}};
        return o;
    }
    static json Pools(const std::vector<std::string>& templates) {
        json pools = json::array();
        for (const std::string& t : templates)
            pools.push_back({{"Template", t}, {"PoolSize", 2}, {"AutoFillPool", true}});
        return {{"name", "Pools"}, {"components", {{{"type", "PoolsScene"}, {"fields", {{"_pools", pools}}}}}}};
    }

    // A kinematic body with a small sphere: it starts and ends trigger contacts where it is moved.
    Engine::GameObject* LooseBody(const std::string& name, const std::string& tag, int layer, Engine::Vector3 at) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        MakeToucher(*go);
        return go;
    }
    // The creature takes part in trigger contacts only with a body.
    void GiveThePlayerABody() { MakeToucher(Player().gameObject()); }
    static void MakeToucher(Engine::GameObject& go) {
        auto* body = go.AddComponent<Engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        if (!go.GetComponent<Engine::Collider>()) go.AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
    }

    static constexpr int kPlayerLayer = 8, kEnemyLayer = 9;
};

}  // namespace Test
