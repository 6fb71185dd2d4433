#pragma once
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/CharacterPoser.h"
#include "game/animation/AnimationStates.h"

// The one way game logic drives a character's animator: numbered states, a few flags and speeds, and
// the clips' animation events passed back as events. It also hands the animator's current state to
// the character's poser every frame, after the animators advance.
class AnimationScript : public Engine::Component, public Engine::AnimationEventReceiver {
    VELMORA_COMPONENT(AnimationScript)
public:
    static inline const int AnimationStateIntegerID = Engine::Animator::StringToHash("AnimState");
    static inline const int AnyStateTriggerID = Engine::Animator::StringToHash("AnyState");
    static inline const int AnyState2TriggerID = Engine::Animator::StringToHash("AnyState2");

    // The melee clip reached its hit frame.
    Engine::Event<> OnMeleeAnimationHit;
    // The character's aiming rig; not driven here.
    Engine::Ref<Engine::Transform> aimingRig;

    // Always sets the value and fires both triggers, also for the state already shown.
    void SetAnimationState(AnimationStates animationState);
    AnimationStates CurrentAnimState() const { return _currentAnimState; }
    // Only what CurrentAnimState reports changes; the animator is left alone.
    virtual void ResetState(AnimationStates defaultState) { _currentAnimState = defaultState; }

    Engine::Animator* Animator() const { return _animator.Get(); }
    bool HasRifle() const { return _hasRifle; }
    void SetHasRifle(bool hasRifle);
    void MeleeAttack();
    void SetIsAiming(bool isAiming);
    // The same number the character moves at.
    void SetWalkingSpeed(float speed);
    // 0 holds the pose where it is.
    void SetAnimatorSpeed(float speed);
    // The playback speed the animator had when this component was created.
    void SetAnimatorDefaultSpeed();
    float GetCurrentStateNormalizedTime() const;

    void MeleeAnimationHitHandler() { OnMeleeAnimationHit.Invoke(); }
    bool OnAnimationEvent(std::string_view function) override;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PoseFeed;
    void FeedPose();

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::CharacterPoser> _poser;
    AnimationStates _currentAnimState = AnimationStates::Idle01;
    float _defaultAnimatorSpeed = 1;
    bool _hasRifle = false;
};

// The creature's driver: its punch.
class PlayerAnimationScript final : public AnimationScript {
    VELMORA_COMPONENT(PlayerAnimationScript)
public:
    // The punch clip reached its end.
    Engine::Event<> OnPunchAnimFinished;

    void PlayPunchAnim();
    void PunchFinishedAnimationEvent() { OnPunchAnimFinished.Invoke(); }
    bool OnAnimationEvent(std::string_view function) override;
};
