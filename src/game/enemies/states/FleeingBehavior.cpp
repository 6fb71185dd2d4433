/*
 * Picks a point behind the guard, runs there and, on arrival, starts a short delayed turn to one
 * side. The turn is a tween on the guard's transform that outlives the call starting it, so
 * arrival and completion both kill the transform's tweens.
 */
#include "game/enemies/states/FleeingBehavior.h"

#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/navigation/NavMesh.h"

namespace {
constexpr float kFleeDistance = 5;
constexpr int kDefaultWalkableAreaMask = 1;
}  // namespace

void FleeingBehavior::StartBehavior() {
    behaviorData.AutoSwitchingBehCooldown.CompleteCooldown();
    // Straight back, swung up to 45 degrees to either side.
    const float angle = static_cast<float>(Engine::Random::Range(-45, 45));
    const Engine::Vector3 direction = Engine::AngleAxis(angle, Engine::Vec3::up) * -T().forward();
    Engine::NavMeshHit hit;
    // With no mesh point near, the hit holds the flee point itself: the agent then goes as near as it can.
    Engine::NavMesh::SamplePosition(T().position() + direction * kFleeDistance, hit, kFleeDistance,
                                    kDefaultWalkableAreaMask);
    RunTo(hit.position);
}

void FleeingBehavior::OnDestinationReached() {
    BaseBehavior::OnDestinationReached();
    SetAnimationState(AnimationStates::Idle10);
    Engine::Tweens::Kill(&T());
    const float turn = Engine::Random::value() > 0.5f ? -90.f : 90.f;
    // Relative to the present heading: from a yaw of 30 the guard ends at 120 or -60.
    Engine::Tweens::Rotate(T(), Engine::Vector3{0, turn, 0}, 0.25f).SetRelative().SetDelay(0.1f);
}

void FleeingBehavior::CompleteBehavior() {
    OnFinishBehavior();
    Engine::Tweens::Kill(&T());
    SetAnimationState(AnimationStates::Idle01);
}
