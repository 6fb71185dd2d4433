#pragma once
#include <string>
#include <vector>

#include "../input/InputFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/enemies/VisionSector.h"
#include "game/flow/GameManager.h"
#include "game/flow/Registration.h"
#include "game/model/GlobalSettings.h"
#include "game/model/MirkUpgradeSettings.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Registration.h"

namespace Test {

// A level with a game manager on tuning values of the test's own, the shipped joystick canvas and the
// shipped creature. Records the raises of the player's channels as "Name" or "Name(arg)".
class PlayerFixture : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterAnimationTypes();
        Engine::RegisterRenderTypes();
        Game::RegisterFlowTypes();
        Game::RegisterPlayerTypes();
        upgrades.UpgradeSettings = {
            {MirkUpgradeTypes::Speed, {{0, 5}, {100, 6}, {150, 8}}},
            {MirkUpgradeTypes::Armor, {{0, 100}, {120, 150}}},
        };
        settings.MirkUpgradeSettings = &upgrades;
        settings.HealthAfterRevive = 0.5f;
        settings.TimeScaleWhenInvisible = 0.2f;
    }

    // Every listener of the fixture lapses with the listener object.
    void RecordPlayerChannels() {
        auto add = [this](Engine::Event<>& channel, const char* name) {
            channel.Add(listener(), name, [this, name] { raised.push_back(name); });
        };
        add(PlayerController::OnPlayerFreeze, "Freeze");
        add(PlayerController::OnPlayerUnfreeze, "Unfreeze");
        add(PlayerController::OnSlowMoStart, "SlowMoStart");
        add(PlayerController::OnSlowMoStop, "SlowMoStop");
        add(PlayerController::OnDeath, "Death");
        PlayerController::OnHealthChanged.Add(listener(), this,
                                              [this](float h) { raised.push_back(fmt::format("Health({})", h)); });
        PlayerMovement::OnDashFinished.Add(listener(), this, [this](bool reached) {
            raised.push_back(reached ? "DashFinished(true)" : "DashFinished(false)");
        });
        GameManager::OnGameOver.Add(listener(), this,
                                    [this](bool win) { raised.push_back(win ? "GameOver(win)" : "GameOver(loss)"); });
    }

    // The level's hub, holding the test's settings before it wakes.
    GameManager* MakeGameManager() {
        Engine::CreationBatch batch;
        auto* manager = Engine::GameObject::Create("Level")->AddComponent<GameManager>();
        manager->SetSettings(&settings);
        return manager;
    }
    // A level: game manager, joystick, creature at `position`.
    PlayerController* MakeLevel(Engine::Vector3 position = {0, 0, 0}) {
        MakeGameManager();
        joystick = MakeJoystickCanvas();
        return MakeCreature(position);
    }
    // Placed before it wakes, as a level file places it.
    PlayerController* MakeCreature(Engine::Vector3 position) {
        Engine::GameObject* creature = nullptr;
        {
            Engine::CreationBatch batch;
            creature = Engine::Instantiate("templates/Creature");
            EXPECT_NE(creature, nullptr);
            if (!creature) return nullptr;
            creature->transform().SetPosition(position);
        }
        movement = creature->GetComponent<PlayerMovement>();
        return creature->GetComponent<PlayerController>();
    }

    // Destroys every object of the level, for the next case of a table.
    void ClearLevel() {
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (!root->GetComponent<Game::Core::SaveSystem>()) Engine::Destroy(root);
        Frame();
    }

    // Holds the joystick through the gamepad stick (x right, y forward), as a finger would.
    void HoldStick(Engine::Vector2 stick) {
        Engine::Input::SetGamepad(true, stick);
        Frame();
    }
    void ReleaseStick() {
        Engine::Input::SetGamepad(false, {0, 0});
        Frame();
    }
    void See() { VisionSector::OnPlayerDetected.Invoke(); }
    void Unsee() { VisionSector::OnPlayerUndetected.Invoke(); }

    Engine::Vector3 CreaturePosition() const { return movement->transform().position(); }
    Engine::Rigidbody& Body() const { return *movement->rb; }

    MirkUpgradeSettings upgrades;
    GlobalSettings settings;
    Game::JoystickUI::Joystick* joystick = nullptr;
    PlayerMovement* movement = nullptr;
};

}  // namespace Test
