/*
 * Passes game logic's requests to an animator and feeds the animator's result to the character's
 * poser. Setters write parameters or the playback speed and skip the animator when there is none.
 * Enabled scripts with a poser sit in one shared list, which a frame system walks after the
 * animators advance. Clip events come back by name, and the player's variant tries its own name
 * before the base class's.
 */
#include "game/animation/AnimationScript.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

// Copies each character's animator state into its poser between the animators' advance (order 0) and
// the posers' apply (the renderer's order), so a pose never lags a frame behind its state.
struct PoseFeed final : Engine::FrameSystem {
    PoseFeed() : FrameSystem(Engine::FrameSlot::PoseFeed) {}
    void PostLateUpdate() override {
        // The list holds ids, not pointers, so an entry whose object is no longer found is
        // skipped.
        for (Engine::ObjectId id : scripts)
            if (auto* script = static_cast<AnimationScript*>(Engine::Object::Find(id))) script->FeedPose();
    }
    std::vector<Engine::ObjectId> scripts;

    static PoseFeed& Get() {
        static PoseFeed feed;
        Engine::Runtime::AddSystem(feed);
        return feed;
    }
};

void AnimationScript::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "aimingRig", aimingRig);
    Engine::Field(v, "_animator", _animator);
    Engine::Field(v, "_poser", _poser);
}

void AnimationScript::Awake() {
    // References set in data win; the object's own components only fill the gaps.
    if (!_animator) _animator = gameObject().GetComponent<Engine::Animator>();
    if (!_poser) _poser = gameObject().GetComponent<Engine::CharacterPoser>();
    if (Engine::Animator* animator = _animator.Get())
        _defaultAnimatorSpeed = animator->speed;
    else
        Engine::Log::Error("{} on '{}': no Animator set or on the object; the character is not animated", TypeName(),
                           gameObject().Path());
}

void AnimationScript::OnEnable() {
    // Relies on Awake having looked for the poser. A script without one is not listed, and a poser
    // given later is fed only after the next enable.
    if (_poser) PoseFeed::Get().scripts.push_back(Id());
}

// Erasing by value does nothing when the id was not listed.
void AnimationScript::OnDisable() { std::erase(PoseFeed::Get().scripts, Id()); }

// Copies layer 0 only, the same layer GetCurrentStateNormalizedTime reads.
void AnimationScript::FeedPose() {
    Engine::Animator* animator = _animator.Get();
    Engine::CharacterPoser* poser = _poser.Get();
    if (!animator || !poser) return;
    poser->pose.state = animator->CurrentState(0);
    poser->pose.normalizedTime = animator->NormalizedTime(0);
}

void AnimationScript::SetAnimationState(AnimationStates animationState) {
    if (Engine::Animator* animator = _animator.Get()) {
        // The number is set before the triggers, so a transition they start already sees it:
        // Attack01 sends 50.
        animator->SetInteger(AnimationStateIntegerID, static_cast<int>(animationState));
        animator->SetTrigger(AnyStateTriggerID);
        animator->SetTrigger(AnyState2TriggerID);
    }
    // Recorded even without an animator, so CurrentAnimState follows the request and not what is
    // on screen.
    _currentAnimState = animationState;
}

void AnimationScript::SetHasRifle(bool hasRifle) {
    _hasRifle = hasRifle;
    if (Engine::Animator* animator = _animator.Get()) animator->SetBool("Rifle", hasRifle);
}

void AnimationScript::MeleeAttack() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger("Hit");
}

void AnimationScript::SetIsAiming(bool isAiming) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetBool("Aiming", isAiming);
}

void AnimationScript::SetWalkingSpeed(float speed) {
    if (Engine::Animator* animator = _animator.Get()) animator->SetFloat("Speed", speed);
}

void AnimationScript::SetAnimatorSpeed(float speed) {
    if (Engine::Animator* animator = _animator.Get()) animator->speed = speed;
}

// Without an animator in Awake the default stays 1.
void AnimationScript::SetAnimatorDefaultSpeed() { SetAnimatorSpeed(_defaultAnimatorSpeed); }

float AnimationScript::GetCurrentStateNormalizedTime() const {
    const Engine::Animator* animator = _animator.Get();
    return animator ? animator->NormalizedTime(0) : 0;
}

bool AnimationScript::OnAnimationEvent(std::string_view function) {
    // False tells the caller the name was not handled here, which lets the derived class chain to
    // this one.
    if (function != "MeleeAnimationHitHandler") return false;
    MeleeAnimationHitHandler();
    return true;
}

void PlayerAnimationScript::PlayPunchAnim() { MeleeAttack(); }

bool PlayerAnimationScript::OnAnimationEvent(std::string_view function) {
    if (function != "PunchFinishedAnimationEvent") return AnimationScript::OnAnimationEvent(function);
    PunchFinishedAnimationEvent();
    return true;
}
