/*
 * Alternates between walking to the player and swinging, with distance deciding which. An update
 * tries an attack once playerReached is set; until then it starts a walk whenever none is under
 * way and the shared cooldown has elapsed. The swing itself deals no damage: the animation's hit
 * event, subscribed at the start and removed at the finish, calls back here and measures the
 * distance again.
 */
#include "game/enemies/states/MeleeAttackingBehavior.h"

#include <glm/geometric.hpp>

#include "game/enemies/EnemyTuning.h"
#include "game/enemies/states/BehaviorController.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kTouchingDistance = 0.5f;
constexpr float kReachFactor = 1.1f;
}  // namespace

float MeleeAttackingBehavior::StoppingDistance() const {
    const Engine::NavMeshAgent* agent = behaviorData.NavMeshAgent.Get();
    return agent ? agent->stoppingDistance : 0;
}

bool MeleeAttackingBehavior::IsCloseToPlayer() const {
    const PlayerController* player = PlayerController::Instance();
    if (!player) return false;
    const float distance = glm::length(player->transform().position() - T().position());
    // The factor leaves some slack, so a guard halted exactly at its stopping distance still
    // counts as close. A stopping distance of 1 gives a reach of 1.1; one of 0.2 gives 0.22, so
    // the fixed 0.5 applies.
    return distance < kTouchingDistance || distance < kReachFactor * StoppingDistance();
}

void MeleeAttackingBehavior::StartBehavior() {
    behaviorData.AutoSwitchingBehCooldown.CompleteCooldown();  // the first chase step comes next frame
    if (IsCloseToPlayer()) SetAnimationState(AnimationStates::Idle01);
    // The callback captures this object, so it must be removed before the object goes;
    // OnFinishBehavior does so with the same controller and key.
    if (AnimationScript* animation = behaviorData.AnimationScript.Get())
        animation->OnMeleeAnimationHit.Add(behaviorData.BehaviorController.Get(), this,
                                           [this] { OnMeleeAnimationHit(); });
}

void MeleeAttackingBehavior::OnFinishBehavior() {
    if (AnimationScript* animation = behaviorData.AnimationScript.Get())
        animation->OnMeleeAnimationHit.Remove(behaviorData.BehaviorController.Get(), this);
}

void MeleeAttackingBehavior::UpdateBehavior() {
    BaseBehavior::UpdateBehavior();
    if (playerReached) {
        TryAttack();
        return;
    }
    if (!behaviorData.AutoSwitchingBehCooldown.IsElapsed()) return;
    behaviorData.AutoSwitchingBehCooldown.Reset();
    if (!isWalking) WalkToPlayer();
}

void MeleeAttackingBehavior::OnDestinationReached() {
    BaseBehavior::OnDestinationReached();
    if (IsCloseToPlayer()) {
        // isWalking stays true here: from now on TryAttack starts the next walk itself, without
        // consulting it.
        playerReached = true;
        return;
    }
    // The player has moved on meanwhile; UpdateBehavior sets off again after one cooldown.
    isWalking = false;
    behaviorData.AutoSwitchingBehCooldown.Reset();
}

// To where the player is now; the destination is not updated while walking.
void MeleeAttackingBehavior::WalkToPlayer() {
    const PlayerController* player = PlayerController::Instance();
    if (!player) return;
    playerReached = false;
    WalkTo(player->transform().position());
    isWalking = true;
}

void MeleeAttackingBehavior::TryAttack() {
    if (!IsCloseToPlayer()) return WalkToPlayer();
    if (!behaviorData.AttackCd.IsElapsed()) return;
    behaviorData.AttackCd.Reset();
    if (AnimationScript* animation = behaviorData.AnimationScript.Get()) animation->MeleeAttack();
}

void MeleeAttackingBehavior::OnMeleeAnimationHit() {
    if (!IsCloseToPlayer()) return;  // stepped out of reach during the swing
    if (PlayerController* player = PlayerController::Instance())
        player->Damage(static_cast<float>(EnemyTuning(&GlobalSettings::EnemyMeleeDamage)));
}
