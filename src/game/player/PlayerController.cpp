/*
 * Turns detection and joystick events into the creature's freeze and slow motion, and keeps its
 * health. Vision sectors move a counter up and down: the first source freezes the creature, the
 * last one to go unfreezes it, and slow motion starts only while the counter is 0. The counter and
 * both flags are static and outlive a level, so Awake clears them before it subscribes. Death
 * leaves the detection and joystick channels and a revive joins them again.
 */
#include "game/player/PlayerController.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "framework/time/TimeManager.h"
#include "game/enemies/VisionSector.h"
#include "game/input/Joystick.h"
#include "game/money/UpgradeButton.h"
#include "game/player/PlayerSettings.h"
#include "game/state/GameChannels.h"

using Game::Core::TimeManager;
using Game::JoystickUI::Joystick;

namespace {
// The key of the player's slow motion among the factors the time manager multiplies in.
constexpr char kSlowMotionFactor = 0;
}  // namespace

const Engine::ClassState PlayerController::classState{[] {
    detectionSources = 0;
    isSlowMo = false;
    isJoystickTouchDown = false;
}};

void PlayerController::Awake() {
    BecomeNewest();
    detectionSources = 0;
    isSlowMo = false;
    isJoystickTouchDown = false;
    // A level loaded while the last one ran in slow motion would otherwise start slowed down.
    TimeManager::ClearScaleFactor(&kSlowMotionFactor);
    UpgradeButton::OnUpgradeBought.Add(this, &PlayerController::OnUpgradeBought);
    SetHealth();
    FollowDetectionAndJoystick();
    GameManagerChannels::OnRevive.Add(this, &PlayerController::Revive);
}

// The two flags go through local copies, so a visitor that writes to them leaves the static state
// as it is.
void PlayerController::ReflectPlayState(Engine::FieldVisitor& v) {
    _healthComponent->ReflectPlayState(v);
    bool frozen = IsDetected(), slowMo = isSlowMo;
    Engine::Field(v, "isFrozen", frozen);
    Engine::Field(v, "isSlowMo", slowMo);
}

void PlayerController::Damage(float damage) {
    // Hits after death stop here, so OnHealthChanged and Die don't run again for a dead creature.
    if (_healthComponent->IsDead()) return;
    _healthComponent->Hit(damage);
    const float normalized = _healthComponent->NormalizedHealth();
    OnHealthChanged.Invoke(normalized);
    if (normalized <= 0) Die();
}

void PlayerController::OnUpgradeBought(int, MirkUpgradeTypes upgradeType) {
    if (upgradeType == MirkUpgradeTypes::Armor) SetHealth();
}

// Replaces the whole component, so a reference taken earlier from healthComponent() dangles after
// an Armor purchase. With no upgrade value, the maximum is 0.
void PlayerController::SetHealth() {
    const float armor = Game::CurrentUpgradeValue(MirkUpgradeTypes::Armor, *this).value_or(0.f);
    _healthComponent = std::make_unique<Game::HealthComponent>(armor, armor);
}

void PlayerController::OnPlayerDetected() {
    if (detectionSources == 0) Freeze();
    ++detectionSources;
}

void PlayerController::OnPlayerUnDetected() {
    const int before = detectionSources;
    detectionSources = std::max(before - 1, 0);
    // A surplus exit, with the counter already at 0, also unfreezes; the clamp above keeps the
    // counter from going negative.
    if (before <= 1) UnFreeze();
}

void PlayerController::OnJoystickTouchToggle(bool isOnTouch) {
    // Stored even while detected: UnFreeze reads it to start slow motion for a stick that is still
    // held.
    isJoystickTouchDown = isOnTouch;
    if (isOnTouch && detectionSources == 0)
        StartSlowMo();
    else if (!isOnTouch && isSlowMo)
        StopSlowMo();
}

void PlayerController::Freeze() {
    if (isSlowMo) StopSlowMo();
    OnPlayerFreeze.Invoke();
}

void PlayerController::UnFreeze() {
    if (isJoystickTouchDown) StartSlowMo();
    OnPlayerUnfreeze.Invoke();
}

void PlayerController::StartSlowMo() {
    if (isSlowMo) return;
    const GlobalSettings* settings = Game::PlayerSettings(*this);
    isSlowMo = true;
    // Without settings the time scale stays as it is, yet the flag and the event still mark slow
    // motion as started.
    if (settings) TimeManager::SetScaleFactor(&kSlowMotionFactor, settings->TimeScaleWhenInvisible);
    OnSlowMoStart.Invoke();
}

void PlayerController::StopSlowMo() {
    if (!isSlowMo) return;
    isSlowMo = false;
    TimeManager::ClearScaleFactor(&kSlowMotionFactor);
    OnSlowMoStop.Invoke();
}

void PlayerController::Die() {
    OnDeath.Invoke();
    StopSlowMo();
    IgnoreDetectionAndJoystick();
}

void PlayerController::Revive() {
    detectionSources = 0;
    FollowDetectionAndJoystick();
    const GlobalSettings* settings = Game::PlayerSettings(*this);
    const float fraction = settings ? settings->HealthAfterRevive : 0.f;
    // Heals by the gap to the target: with a maximum of 100, a fraction of 0.5 and 0 health left,
    // that is 50.
    _healthComponent->Heal(_healthComponent->MaxHealth() * fraction - _healthComponent->Health());
}

void PlayerController::FollowDetectionAndJoystick() {
    // A revive while alive must not follow the channels twice: every detection would count double.
    IgnoreDetectionAndJoystick();
    VisionSector::OnPlayerDetected.Add(this, &PlayerController::OnPlayerDetected);
    VisionSector::OnPlayerUndetected.Add(this, &PlayerController::OnPlayerUnDetected);
    Joystick::OnToggleIsVisible.Add(this, &PlayerController::OnJoystickTouchToggle);
}

void PlayerController::IgnoreDetectionAndJoystick() {
    VisionSector::OnPlayerDetected.Remove(this, &PlayerController::OnPlayerDetected);
    VisionSector::OnPlayerUndetected.Remove(this, &PlayerController::OnPlayerUnDetected);
    Joystick::OnToggleIsVisible.Remove(this, &PlayerController::OnJoystickTouchToggle);
}
