/*
 * Runs a guard from setup to death. Awake builds its health and listeners, and Start announces it
 * and enters the behaviour from the level data. Hits go to the health component, whose empty event
 * leads to Die, while blasts reach Die through a delayed call; isDead makes the first arrival the
 * one that counts. The vision cone's events reach virtual handlers, and the player's death and
 * revive disconnect and reconnect them. Derived types build their delayed reactions from
 * RescheduleStop and SearchOr.
 */
#include "game/enemies/BaseEnemy.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/enemies/EnemyTuning.h"
#include "game/model/Constants.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kStopDelay = 0.5f;    // seconds of game time a lost or dead player is still acted on
constexpr float kCorpseShare = 0.3f;  // of the body's push that the behaviour's end passes to the gun

// Points that coincide give zero instead of a division by zero, so a push built from the result is
// zero too.
Engine::Vector3 DirectionFrom(const Engine::Vector3& from, const Engine::Vector3& to) {
    const Engine::Vector3 d = to - from;
    const float length = glm::length(d);
    return length > 0.00001f ? d / length : Engine::Vec3::zero;
}
}  // namespace

void BaseEnemy::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "enemyView", enemyView);
    Engine::Field(v, "behaviorController", behaviorController);
    Engine::Field(v, "currentBehavior", currentBehavior);
}

void BaseEnemy::ReflectPlayState(Engine::FieldVisitor& v) {
    _healthComponent->ReflectPlayState(v);
    // The visitor gets copies of the flags, so writing through it cannot change whether this guard
    // is dead or sees the player.
    bool seesPlayer = isPlayerDetected, dead = isDead;
    Engine::Field(v, "isPlayerDetected", seesPlayer);
    Engine::Field(v, "isDead", dead);
}

void BaseEnemy::Awake() {
    const float health = EnemyTuning(&GlobalSettings::EnemyHealth);
    _healthComponent = std::make_unique<Game::HealthComponent>(health, health);
    // Must follow the assignment above, which destroys the placeholder component; a listener added
    // earlier would go with it.
    _healthComponent->OnHealthEmpty.Add(this, &BaseEnemy::OnHealthEmpty);
    if (!behaviorController)
        Engine::Log::Error("{} on '{}': field 'behaviorController' names no BehaviorController; the guard stands still",
                           TypeName(), gameObject().Path());
    if (!enemyView || !enemyView->VisionSector())
        Engine::Log::Error(
            "{} on '{}': field 'enemyView' names no EnemyView with a vision sector; the guard sees nothing", TypeName(),
            gameObject().Path());
    ConnectToSector();
    PlayerController::OnDeath.Add(this, &BaseEnemy::OnPlayerDead);
    GameManagerChannels::OnRevive.Add(this, &BaseEnemy::OnPlayerRevived);
}

void BaseEnemy::Start() {
    OnAnnounceEnemy.Invoke();
    if (BehaviorController* controller = behaviorController.Get()) controller->ReportRouteErrors(currentBehavior);
    SetBehavior(currentBehavior);
}

void BaseEnemy::Damage(float damage) { _healthComponent->Hit(damage); }

void BaseEnemy::SetBehavior(EnemyBehaviors behaviorType) {
    // Recorded even when there is no controller to carry it out.
    currentBehavior = behaviorType;
    if (BehaviorController* controller = behaviorController.Get()) controller->SetBehavior(behaviorType);
}

void BaseEnemy::OnHealthEmpty() { Die(); }

void BaseEnemy::Die() {
    // With no live player, PlayerPosition returns the guard's own position, so the direction and
    // the push are zero and the body gets no throw.
    Die(DirectionFrom(PlayerPosition(), transform().position()) * EnemyTuning(&GlobalSettings::EnemyDeathRagdollForce));
}

void BaseEnemy::Die(const Engine::Vector3& pushVector) {
    if (isDead) return;
    // Set before the calls below, because Kill can raise OnHealthEmpty and come back into Die,
    // which must then return at once.
    isDead = true;
    // A blast kills without a hit: the record reads dead too (its OnHealthEmpty finds the guard dead).
    if (!_healthComponent->IsDead()) _healthComponent->Kill();
    if (EnemyView* view = enemyView.Get()) {
        view->Die();
        view->PushRigidbody(pushVector);
    }
    // A push of length 10 reaches the behaviour controller as 3.
    if (BehaviorController* controller = behaviorController.Get()) controller->OnDeath(pushVector * kCorpseShare);
    // Raised last, so listeners find the guard marked dead with its view and behaviour already
    // told.
    OnDeath.Invoke();
}

void BaseEnemy::GetExploded(const Engine::Vector3& position, float) {
    const float distance = glm::length(transform().position() - position);
    // Distance and push are fixed when the blast happens; a guard that moves during the delay is
    // still thrown along the original line.
    const Engine::Vector3 push =
        DirectionFrom(position, transform().position()) * EnemyTuning(&GlobalSettings::EnemyBarrelRagdollForce);
    Engine::Tweens::DelayedCall(
        distance * Velmora::Constants::Physics::ExplosionSpeed,
        [this, push] {
            // Tested when the call fires, not when it is scheduled: a guard shot in the meantime
            // has already raised OnDeath and must only be pushed.
            if (!isDead) return Die(push);
            if (EnemyView* view = enemyView.Get()) view->PushRigidbody(push);  // the corpse is thrown again
        },
        true)
        .SetTarget(this);
}

Engine::Vector3 BaseEnemy::PlayerPosition() const {
    const PlayerController* player = PlayerController::Instance();
    return player ? player->transform().position() : transform().position();
}

void BaseEnemy::ArmWithRifle() {
    // Does nothing without a controller or an animation driver.
    if (!behaviorController) return;
    if (AnimationScript* animation = behaviorController->BehaviorData.AnimationScript.Get())
        animation->SetHasRifle(true);
}

void BaseEnemy::RescheduleStop(Engine::Tween& pending, Engine::TweenCallback call) {
    // Overwriting the handle alone would leave the earlier call running. Requests at 0 s and 0.3 s
    // therefore end in one call, at 0.8 s.
    pending.Kill();
    pending = Engine::Tweens::DelayedCall(kStopDelay, std::move(call)).SetTarget(this);
}

void BaseEnemy::SearchOr(EnemyBehaviors gameOverBehavior, const Engine::Vector3& lastSpot) {
    if (GameManagerChannels::IsGameOver) return SetBehavior(gameOverBehavior);
    // The target goes in before the switch, so Searching does not begin with an older spot.
    if (BehaviorController* controller = behaviorController.Get()) controller->SetTargetPos(lastSpot);
    SetBehavior(EnemyBehaviors::Searching);
}

void BaseEnemy::OnPlayerDetected() { isPlayerDetected = true; }

void BaseEnemy::OnPlayerUndetected() { isPlayerDetected = false; }

// A dead player is no longer reacted to; the revive connects the cone again.
void BaseEnemy::OnPlayerDead() { DisconnectFromSector(); }

// Health and isDead stay as they are; a revive only restores the cone's listeners.
void BaseEnemy::OnPlayerRevived() { ConnectToSector(); }

void BaseEnemy::ConnectToSector() {
    ::VisionSector* sector = enemyView ? enemyView->VisionSector() : nullptr;
    // Awake and each revive both come here, and OnPlayerDead can be overridden without
    // disconnecting. The flag keeps a repeat call from adding the listeners twice.
    if (!sector || sectorConnected) return;
    // The handlers are virtual, so these base-class pointers still call a derived guard's
    // overrides.
    sector->InstanceOnPlayerDetected.Add(this, &BaseEnemy::OnPlayerDetected);
    sector->InstanceOnPlayerUndetected.Add(this, &BaseEnemy::OnPlayerUndetected);
    sectorConnected = true;
}

void BaseEnemy::DisconnectFromSector() {
    ::VisionSector* sector = enemyView ? enemyView->VisionSector() : nullptr;
    // The flag pairs each removal with an earlier connection and, once cleared, lets the next
    // revive connect again.
    if (!sector || !sectorConnected) return;
    sector->InstanceOnPlayerDetected.Remove(this, &BaseEnemy::OnPlayerDetected);
    sector->InstanceOnPlayerUndetected.Remove(this, &BaseEnemy::OnPlayerUndetected);
    sectorConnected = false;
}
