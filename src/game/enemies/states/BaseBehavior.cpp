/*
 * Shared movement for the behaviours: a walk or run sets speed, animation and destination
 * together, and the tick then polls the agent until it has arrived. The agent and the animation
 * script are both optional, and a missing one is skipped.
 */
#include "game/enemies/states/BaseBehavior.h"

#include "game/enemies/EnemyTuning.h"

namespace {
constexpr float kArrivedDistance = 0.1f;
// An agent halts at its stopping distance give or take float rounding of its path length.
constexpr float kStoppingSlack = 0.001f;
}  // namespace

void BaseBehavior::OnDestinationReached() {
    SetSpeed(0);
    SetAnimationState(AnimationStates::Idle01);
}

void BaseBehavior::UpdateBehavior() {
    Engine::NavMeshAgent* agent = behaviorData.NavMeshAgent.Get();
    // Arrival sets the speed to 0, which shuts this gate: a guard that stands is not told again
    // that it has arrived until the next move.
    if (!agent || !(agent->speed > 0) || !checkDestinationCd.IsElapsed()) return;
    checkDestinationCd.Reset();
    const float remaining = agent->remainingDistance();
    // With a stopping distance of 1.5, a halt at 1.5004 counts through the second test; with 0,
    // the first accepts anything under 0.1.
    if (remaining < kArrivedDistance || remaining <= agent->stoppingDistance + kStoppingSlack) OnDestinationReached();
}

// Runs the finish hook only; the controller still holds this behaviour as its current one.
void BaseBehavior::CompleteBehavior() { OnFinishBehavior(); }

void BaseBehavior::SetSpeed(float speed) {
    if (Engine::NavMeshAgent* agent = behaviorData.NavMeshAgent.Get()) agent->speed = speed;
    if (AnimationScript* animation = behaviorData.AnimationScript.Get()) animation->SetWalkingSpeed(speed);
}

void BaseBehavior::WalkTo(const Engine::Vector3& target) {
    MoveTo(target, EnemyTuning(&GlobalSettings::EnemyPatrolSpeed), AnimationStates::Walk01);
}

void BaseBehavior::RunTo(const Engine::Vector3& target) {
    MoveTo(target, EnemyTuning(&GlobalSettings::EnemyRunSpeed), AnimationStates::Run01);
}

void BaseBehavior::MoveTo(const Engine::Vector3& target, float speed, AnimationStates state) {
    SetSpeed(speed);
    SetAnimationState(state);
    if (Engine::NavMeshAgent* agent = behaviorData.NavMeshAgent.Get()) agent->SetDestination(target);
    checkDestinationCd.Reset();
}

void BaseBehavior::SetAnimationState(AnimationStates state) {
    if (AnimationScript* animation = behaviorData.AnimationScript.Get()) animation->SetAnimationState(state);
}
