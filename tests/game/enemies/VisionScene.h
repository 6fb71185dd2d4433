#pragma once
// A small level for vision tests: a game manager with its own tuning, guards' sectors, walls and a player.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "game/enemies/VisionSector.h"
#include "game/flow/GameManager.h"
#include "game/flow/TempDataFolder.h"
#include "game/model/GlobalSettings.h"
#include "game/model/MirkUpgradeSettings.h"
#include "game/save/SaveSystem.h"
#include "support/EngineFixture.h"

namespace Test {

inline constexpr int kWallLayer = 8;
inline constexpr int kPlayerLayer = 9;

class VisionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        upgrades.UpgradeSettings = {{MirkUpgradeTypes::Intimidation, {{0, 1}, {100, 2}}}};
        settings.MirkUpgradeSettings = &upgrades;
        settings.RandomizeBlinking = false;
        VisionSector::OnPlayerDetected.Add(nullptr, this, [this] { events.push_back("static detected"); });
        VisionSector::OnPlayerUndetected.Add(nullptr, this, [this] { events.push_back("static undetected"); });
        NewLevel();
    }
    // An empty level holding only the game manager, at time 0 (for each case of a table).
    void NewLevel() {
        Engine::SceneManager::Reset();
        clock->Set(0);
        Engine::Time::Reset();
        Engine::Time::SetTimeScale(1);
        events.clear();
        Engine::CreationBatch batch;
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetSettings(&settings);
    }
    void TearDown() override {
        VisionSector::OnPlayerDetected.Remove(nullptr, this);
        VisionSector::OnPlayerUndetected.Remove(nullptr, this);
        EngineFixture::TearDown();
    }

    // A sector 1 m above `position`, facing along `yaw` degrees, drawn by a mesh filter of its own.
    VisionSector* MakeSector(const Engine::Vector3& position, float yaw = 0, const std::string& name = "Sector") {
        Engine::CreationBatch batch;  // the fields are set before the sector wakes, as a level load does
        auto* guard = Engine::GameObject::Create("Guard");
        guard->transform().SetPosition(position);
        guard->transform().SetEulerAngles({0, yaw, 0});
        auto* object = Engine::GameObject::Create(name, &guard->transform());
        object->transform().SetLocalPosition({0, 1, 0});
        auto* sector = object->AddComponent<VisionSector>();
        sector->EnvironmentLayer = kWallLayer;
        sector->PlayerLayer = kPlayerLayer;
        sector->meshFilter = object->AddComponent<Engine::MeshFilter>();
        sector->InstanceOnPlayerDetected.Add(nullptr, this, [this] { events.push_back("instance detected"); });
        sector->InstanceOnPlayerUndetected.Add(nullptr, this, [this] { events.push_back("instance undetected"); });
        return sector;
    }
    // A wall 2 m high standing on the ground, centred at (x, z).
    Engine::BoxCollider* MakeWall(float x, float z, const Engine::Vector3& size = {4, 2, 0.5f}) {
        auto* go = Engine::GameObject::Create("Wall");
        go->SetLayer(kWallLayer);
        go->transform().SetPosition({x, 1, z});
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // The player's capsule, 2 m tall and 0.4 m round, standing at (x, z).
    Engine::CapsuleCollider* MakePlayer(float x, float z) {
        auto* go = Engine::GameObject::Create("Player");
        go->SetLayer(kPlayerLayer);
        go->transform().SetPosition({x, 1, z});
        auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(2);
        return capsule;
    }
    // Runs 20 ms frames until `seconds` of real time have passed since the start.
    void StepTo(double seconds) {
        while (clock->Now() < seconds - 1e-6) Step(0.02f);
    }
    static void SetIntimidationLevel(int level) {
        Game::Core::SaveSystem::Instance()->Data().UpgradeLevels[MirkUpgradeTypes::Intimidation] = level;
    }
    // Length of the sector's middle ray as drawn (the fan's vertex along the sector's forward axis).
    static float MiddleReach(const VisionSector& sector) {
        const auto ends = sector.rayEnds();
        return ends.empty() ? 0 : glm::length(ends[ends.size() / 2]);
    }

    TempDataFolder folder;
    ::MirkUpgradeSettings upgrades;
    GlobalSettings settings;
    std::vector<std::string> events;
};

}  // namespace Test
