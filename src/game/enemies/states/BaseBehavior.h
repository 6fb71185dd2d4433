#pragma once
#include "engine/core/Math.h"
#include "framework/timers/Cooldown.h"
#include "game/animation/AnimationStates.h"
#include "game/enemies/states/BehaviorData.h"

// One thing a guard does (patrol, chase, shoot...). A plain object the controller creates fresh on
// every switch, starts, ticks once per frame and finishes before dropping it.
class BaseBehavior {
public:
    explicit BaseBehavior(BehaviorData& data) : behaviorData(data) {}
    virtual ~BaseBehavior() = default;
    BaseBehavior(const BaseBehavior&) = delete;
    BaseBehavior& operator=(const BaseBehavior&) = delete;

    // Arrival at the last destination: stop and stand.
    virtual void OnDestinationReached();
    virtual void StartBehavior() {}
    // The arrival check.
    virtual void UpdateBehavior();
    // For behaviours that end themselves; the controller ends them through OnFinishBehavior.
    virtual void CompleteBehavior();
    virtual void OnFinishBehavior() {}

protected:
    // The agent's speed and the animation's walking speed.
    void SetSpeed(float speed);
    void WalkTo(const Engine::Vector3& target);
    void RunTo(const Engine::Vector3& target);
    void SetAnimationState(AnimationStates state);
    Engine::Transform& T() const { return *behaviorData.T; }

    BehaviorData& behaviorData;
    // The agent's path is not trusted until it had time to be planned.
    Game::Core::Cooldown checkDestinationCd{0.25f};

private:
    void MoveTo(const Engine::Vector3& target, float speed, AnimationStates state);
};
