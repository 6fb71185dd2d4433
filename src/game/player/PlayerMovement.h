#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/timers/Cooldown.h"
#include "game/animation/AnimationScript.h"
#include "game/model/MirkUpgradeTypes.h"

// Moves the creature's body along the joystick every physics step, or dashes it at a guard the attack
// chose. Velocities are divided by the time scale, so the creature keeps its real-time speed in slow
// motion. It stops while frozen and at death; a revive puts it back where the level started it.
class PlayerMovement final : public Engine::Component {
    VELMORA_COMPONENT(PlayerMovement)
public:
    // A dash ended: true when the target was reached, false when the dash ran out of time.
    static inline Engine::Event<bool> OnDashFinished{"PlayerMovement.OnDashFinished"};

    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<AnimationScript> animationScript;
    Engine::Ref<Engine::CapsuleCollider> capsuleCollider;
    float rotationSpeed = 10;
    float joystickThreshold = 0;

    float Speed() const { return speed; }
    bool IsMoving() const { return isMoving; }
    bool IsDashing() const { return isDashing; }
    bool CanMove() const { return canMove; }
    float DashStoppingDistance() const { return dashStoppingDist; }

    // Dashes at `target`; connected to PlayerAttackComponent.OnDashStarted.
    void DoDash(Engine::Transform& target);
    // Listener of UpgradeButton.OnUpgradeBought: a Speed upgrade reads the speed again. The walking
    // speed handed to the animator stays what it was.
    void OnUpgradeBought(int price, MirkUpgradeTypes upgradeType);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override { DoMovement(false); }

private:
    void SetSpeed();
    void OnPlayerFreeze();
    void OnPlayerUnFreeze();
    void OnDeath();
    void OnRevive();
    void DoMovement(bool firstCheck);
    void EndDash(bool targetReached);
    void Move(const Engine::Vector3& direction);
    void StopMoving(bool firstCheck);

    float speed = 5;
    Game::Core::Cooldown maxDashTime{1.5f};
    float dashStoppingDist = 0.3f;
    bool canMove = true;
    bool isMoving = false;
    bool isDashing = false;
    Engine::Vector3 startPos{0, 0, 0};
    Engine::Ref<Engine::Transform> dashTarget;
};
