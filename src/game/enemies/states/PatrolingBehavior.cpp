#include "game/enemies/states/PatrolingBehavior.h"

#include <glm/geometric.hpp>

// The cooldown is not reset: the first leg starts as soon as it reads as elapsed.
void PatrolingBehavior::StartBehavior() { SetAnimationState(AnimationStates::Idle01); }

void PatrolingBehavior::OnFinishBehavior() {
    SetSpeed(0);
    if (Engine::NavMeshAgent* agent = behaviorData.NavMeshAgent.Get()) agent->ResetPath();
}

void PatrolingBehavior::CompleteBehavior() { OnFinishBehavior(); }

void PatrolingBehavior::UpdateBehavior() {
    BaseBehavior::UpdateBehavior();
    if (behaviorData.PatrolingPoints.empty() || !behaviorData.AutoSwitchingBehCooldown.IsElapsed()) return;
    behaviorData.AutoSwitchingBehCooldown.Reset();
    if (isWalking) return;
    Engine::Vector3 point = behaviorData.PopPatrolingPoint();
    const Engine::NavMeshAgent* agent = behaviorData.NavMeshAgent.Get();
    // Standing on the point already: go on to the following one.
    if (agent && glm::length(point - T().position()) < agent->stoppingDistance)
        point = behaviorData.PopPatrolingPoint();
    WalkTo(point);
    isWalking = true;
}

void PatrolingBehavior::OnDestinationReached() {
    BaseBehavior::OnDestinationReached();
    isWalking = false;
    behaviorData.AutoSwitchingBehCooldown.Reset();
}
