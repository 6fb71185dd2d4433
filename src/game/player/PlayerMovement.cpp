/*
 * Drives the creature's rigidbody from the joystick or towards a dash target. Each physics step
 * runs DoMovement, which first ends a dash that arrived, lost its target or ran out of time, and
 * then hands a direction to Move or calls StopMoving. Dashes come in through the attack
 * component's OnDashStarted and go out through OnDashFinished. Freeze, death and revive events
 * switch canMove, which blocks Move whatever asks for it. The body is kinematic while the creature
 * stands and dynamic while it moves, and isMoving records which of the two was set last.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/input/Joystick.h"
#include "game/money/UpgradeButton.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSettings.h"
#include "game/state/GameChannels.h"

namespace {
constexpr float kDefaultTargetRadius = 0.35f;
constexpr float kDashStoppingMargin = 0.05f;
constexpr float kDashTurnFactor = 10;
constexpr float kMinDashDistance = 0.00001f;
}  // namespace

void PlayerMovement::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "rb", rb);
    Engine::Field(v, "animationScript", animationScript);
    Engine::Field(v, "capsuleCollider", capsuleCollider);
    Engine::Field(v, "rotationSpeed", rotationSpeed);
    Engine::Field(v, "joystickThreshold", joystickThreshold);
}

void PlayerMovement::Awake() {
    // A missing reference is only logged and Awake goes on; later code tests each reference before
    // use, so a creature without an animator still moves.
    for (auto [name, missing] :
         {std::pair{"rb", !rb}, {"animationScript", !animationScript}, {"capsuleCollider", !capsuleCollider}})
        if (missing)
            Engine::Log::Error("PlayerMovement on '{}': field '{}' names no component", gameObject().Path(), name);
    startPos = transform().position();
    SetSpeed();
    UpgradeButton::OnUpgradeBought.Add(this, &PlayerMovement::OnUpgradeBought);
    if (AnimationScript* animation = animationScript.Get()) animation->SetWalkingSpeed(speed);
    PlayerController::OnPlayerFreeze.Add(this, &PlayerMovement::OnPlayerFreeze);
    PlayerController::OnPlayerUnfreeze.Add(this, &PlayerMovement::OnPlayerUnFreeze);
    PlayerController::OnDeath.Add(this, &PlayerMovement::OnDeath);
    GameManagerChannels::OnRevive.Add(this, &PlayerMovement::OnRevive);
    PlayerAttackComponent::OnDashStarted.Add(this, &PlayerMovement::DoDash);
}

void PlayerMovement::SetSpeed() {
    // With no value to read, the speed keeps what it had: 5 at the start, or the last upgrade
    // read.
    if (auto value = Game::CurrentUpgradeValue(MirkUpgradeTypes::Speed, *this)) speed = *value;
}

void PlayerMovement::OnUpgradeBought(int, MirkUpgradeTypes upgradeType) {
    if (upgradeType == MirkUpgradeTypes::Speed) SetSpeed();
}

void PlayerMovement::DoDash(Engine::Transform& target) {
    // Each dash gets its full time limit, however the previous one ended.
    maxDashTime.Reset();
    // In slow motion a dash covers 1.5 m a step, three times a wall's thickness: swept, it cannot
    // carry the creature through one and out of the level.
    if (Engine::Rigidbody* body = rb.Get()) body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
    dashTarget = &target;
    isDashing = true;
    const auto* targetCapsule = target.gameObject().GetComponent<Engine::CapsuleCollider>();
    const Engine::CapsuleCollider* own = capsuleCollider.Get();
    // Positions are compared centre to centre, so both radii count. With no capsule on the target
    // and an own radius of 0.3, the dash ends below 0.35 + 0.3 + 0.05 = 0.7.
    dashStoppingDist = (targetCapsule ? targetCapsule->radius() : kDefaultTargetRadius) + (own ? own->radius() : 0) +
                       kDashStoppingMargin;
}

void PlayerMovement::OnPlayerFreeze() {
    if (AnimationScript* animation = animationScript.Get()) animation->SetAnimatorSpeed(0);
    canMove = false;
    // Cleared so that the next Move takes its starting branch, which makes the body dynamic again
    // and restores the walk animation. isDashing stays set: a dash cut short by a freeze goes on
    // afterwards if its time has not run out.
    isMoving = false;
    if (Engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity({0, 0, 0});
        body->SetKinematic(true);
    }
    SetEnabled(false);
}

void PlayerMovement::OnPlayerUnFreeze() {
    if (AnimationScript* animation = animationScript.Get()) animation->SetAnimatorSpeed(1);
    canMove = true;
    SetEnabled(true);
    // Acts at once instead of waiting for the next physics step. The true makes StopMoving set the
    // idle state even though the freeze has already cleared isMoving.
    DoMovement(true);
}

// Unlike a freeze, this leaves the component enabled; canMove alone holds the creature back.
void PlayerMovement::OnDeath() {
    if (AnimationScript* animation = animationScript.Get()) animation->SetAnimatorSpeed(0);
    canMove = false;
    StopMoving(false);
}

void PlayerMovement::OnRevive() {
    canMove = true;
    // The revive clears every detection, so a creature that died frozen must take physics steps again.
    SetEnabled(true);
    transform().SetPosition(startPos);
    if (AnimationScript* animation = animationScript.Get()) {
        animation->SetAnimationState(AnimationStates::Idle01);
        animation->SetAnimatorSpeed(1);
    }
}

void PlayerMovement::EndDash(bool targetReached) {
    // The dash state is cleared before the event goes out. A listener that starts a new dash from
    // it would otherwise have that dash wiped by the lines above.
    isDashing = false;
    if (Engine::Rigidbody* body = rb.Get()) body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Discrete);
    dashTarget.Reset();
    OnDashFinished.Invoke(targetReached);
}

void PlayerMovement::DoMovement(bool firstCheck) {
    Engine::Rigidbody* body = rb.Get();
    if (!body) return;
    if (isDashing) {
        // A target destroyed during the dash cannot be reached.
        if (const Engine::Transform* target = dashTarget.Get(); !target)
            EndDash(false);
        else if (glm::distance(body->position(), target->position()) < dashStoppingDist)
            EndDash(true);
        // isDashing is tested again because EndDash may just have cleared it; without that, one
        // dash could be reported finished twice.
        if (isDashing && maxDashTime.IsElapsed()) EndDash(false);
    }
    if (isDashing) {
        const Engine::Vector3 toTarget = dashTarget->position() - body->position();
        const float distance = glm::length(toTarget);
        // The guard avoids dividing by a zero length, which would put NaN into the velocity.
        Move(distance > kMinDashDistance ? toTarget / distance : Engine::Vector3{0, 0, 0});
        return;
    }
    // A dash that ended above falls through to here, so the joystick takes over in the same step.
    // A missing joystick counts as deflection 0 and leaves through the stopping branch.
    const Game::JoystickUI::Joystick* joystick = Game::JoystickUI::Joystick::Instance();
    const float deflection = joystick ? joystick->MoveCoef() : 0;
    // A released joystick keeps its last direction: without a deflection nothing moves, whatever the threshold.
    if (deflection < joystickThreshold || deflection <= 0) {
        StopMoving(firstCheck);
        return;
    }
    Move(joystick->MoveDirection());
}

// DoMovement calls this only after it has found the body, which is why rb is dereferenced without
// a test.
void PlayerMovement::Move(const Engine::Vector3& direction) {
    if (!canMove) return;
    Engine::Rigidbody& body = *rb;
    if (!isMoving) {
        isMoving = true;
        if (AnimationScript* animation = animationScript.Get()) animation->SetAnimationState(AnimationStates::Walk01);
        body.SetKinematic(false);
    }
    float moveSpeed = speed, turnFactor = rotationSpeed;
    if (isDashing) {
        const GlobalSettings* settings = GameManagerChannels::Settings();
        moveSpeed *= settings ? settings->PlayerDashSpeedMultiplier : 1;
        turnFactor *= kDashTurnFactor;
    }
    // Paused (time scale 0), no step would carry the creature; an infinite velocity would break the body.
    const float timeScale = Engine::Time::timeScale();
    // At speed 5 and time scale 0.25 the velocity is 20, which over slowed time still covers 5
    // units per real second.
    body.SetVelocity(timeScale > 0 ? direction * moveSpeed / timeScale : Engine::Vector3{0, 0, 0});
    if (glm::length(direction) > 0) {
        // The share of the turn made in this step, capped at 1 so it can't overshoot. With a
        // factor of 10 and a step of 0.02 s it is 0.2; a dash gives 2, capped to 1, and faces its
        // target at once.
        const float t = std::min(turnFactor * Engine::Time::fixedDeltaTime(), 1.f);
        body.MoveRotation(Engine::Slerp(body.rotation(), Engine::LookRotation(direction), t));
    }
}

void PlayerMovement::StopMoving(bool firstCheck) {
    // Standing still does no work each step; firstCheck forces the idle state through when
    // isMoving can't be relied on.
    if (!isMoving && !firstCheck) return;
    isMoving = false;
    if (AnimationScript* animation = animationScript.Get()) animation->SetAnimationState(AnimationStates::Idle01);
    if (Engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity({0, 0, 0});
        body->SetKinematic(true);
    }
}
