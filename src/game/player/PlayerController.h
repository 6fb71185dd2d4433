#pragma once
#include <memory>

#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instances.h"
#include "engine/core/Object.h"
#include "game/model/MirkUpgradeTypes.h"
#include "game/player/HealthComponent.h"
#include "game/player/IHealth.h"

// The creature's state in a level: how many vision cones see it (it is frozen while any does), slow
// motion while the joystick is held unseen, and its health. One per level, created with the level.
class PlayerController final : public Engine::Component,
                               public IHealth,
                               public Engine::NewestInstance<PlayerController> {
    VELMORA_COMPONENT(PlayerController)
public:
    static inline Engine::Event<> OnPlayerFreeze{"PlayerController.OnPlayerFreeze"};
    static inline Engine::Event<> OnPlayerUnfreeze{"PlayerController.OnPlayerUnfreeze"};
    static inline Engine::Event<> OnSlowMoStart{"PlayerController.OnSlowMoStart"};
    static inline Engine::Event<> OnSlowMoStop{"PlayerController.OnSlowMoStop"};
    // Health divided by its maximum, after damage.
    static inline Engine::Event<float> OnHealthChanged{"PlayerController.OnHealthChanged"};
    static inline Engine::Event<> OnDeath{"PlayerController.OnDeath"};

    static int DetectionSources() { return detectionSources; }
    static bool IsDetected() { return detectionSources > 0; }
    static bool IsSlowMo() { return isSlowMo; }
    static bool IsJoystickTouchDown() { return isJoystickTouchDown; }

    Game::HealthComponent& healthComponent() const { return *_healthComponent; }

    void Damage(float damage) override;
    // Listener of UpgradeButton.OnUpgradeBought: Armor gives a full record at the new level's value.
    void OnUpgradeBought(int price, MirkUpgradeTypes upgradeType);

    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void SetHealth();
    void OnPlayerDetected();
    void OnPlayerUnDetected();
    void OnJoystickTouchToggle(bool isOnTouch);
    void Freeze();
    void UnFreeze();
    void StartSlowMo();
    void StopSlowMo();
    void Die();
    void Revive();
    void FollowDetectionAndJoystick();
    void IgnoreDetectionAndJoystick();

    static inline int detectionSources = 0;
    static inline bool isSlowMo = false;
    static inline bool isJoystickTouchDown = false;
    static const Engine::ClassState classState;

    std::unique_ptr<Game::HealthComponent> _healthComponent = std::make_unique<Game::HealthComponent>(0.f, 0.f);
};
