#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/enemies/states/BehaviorController.h"
#include "game/model/EnemyBehaviors.h"
#include "game/player/HealthComponent.h"
#include "game/player/IHealth.h"
#include "game/view/EnemyView.h"

// A guard: its health, its announcement to the level, its cone's reactions and its death. The guard
// types differ only in how they react to being seen, lost and to the player's death.
class BaseEnemy : public Engine::Component, public IHealth {
public:
    static inline Engine::Event<> OnAnnounceEnemy{"BaseEnemy.OnAnnounceEnemy"};
    static inline Engine::Event<> OnDeath{"BaseEnemy.OnDeath"};

    Engine::Ref<EnemyView> enemyView;
    Engine::Ref<BehaviorController> behaviorController;
    // The initial behaviour from the level data; afterwards the last one asked for.
    EnemyBehaviors currentBehavior = EnemyBehaviors::Guard;

    Game::HealthComponent& healthComponent() const { return *_healthComponent; }
    bool IsPlayerDetected() const { return isPlayerDetected; }
    bool IsDead() const { return isDead; }

    void Damage(float damage) override;
    // A blast at `position` reaches the guard after 0.1 s per metre of real time: it dies, or its
    // corpse is thrown again. `radius` is not used.
    void GetExploded(const Engine::Vector3& position, float radius);
    void SetBehavior(EnemyBehaviors behaviorType);
    // Thrown away from the player.
    void Die();
    // Once: visuals, ragdoll push, the behaviour ends, then BaseEnemy.OnDeath.
    void Die(const Engine::Vector3& pushVector);
    void OnPlayerRevived();

    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    virtual void OnPlayerDead();
    virtual void OnPlayerDetected();
    virtual void OnPlayerUndetected();

    // Sets HasRifle on the guard's animation driver (the gun-carrying types, when created).
    void ArmWithRifle();
    // The player's position; the guard's own while no player is live.
    Engine::Vector3 PlayerPosition() const;
    // Cancels the pending stop call and schedules `call` in its place, 0.5 s of game time from now.
    void RescheduleStop(Engine::Tween& pending, Engine::TweenCallback call);
    // A stop call's end: with the game over, `gameOverBehavior`; otherwise a search of `lastSpot`.
    void SearchOr(EnemyBehaviors gameOverBehavior, const Engine::Vector3& lastSpot);

    bool isPlayerDetected = false;  // the guard's own cone sees the player

private:
    void OnHealthEmpty();
    void ConnectToSector();
    void DisconnectFromSector();

    std::unique_ptr<Game::HealthComponent> _healthComponent = std::make_unique<Game::HealthComponent>(0.f, 0.f);
    bool isDead = false;
    bool sectorConnected = false;
};
