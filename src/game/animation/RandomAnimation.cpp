/*
 * Picks one state name and a start point once, in Start, and plays it on the object's own
 * animator. Nothing runs after that; a missing animator or an empty list is logged and ends the
 * setup.
 */
#include "game/animation/RandomAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

void RandomAnimation::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_animationNames", _animationNames);
    Engine::Field(v, "_randomPhase", _randomPhase);
    Engine::Field(v, "_normilizedStartPlayTime", _normilizedStartPlayTime);
}

void RandomAnimation::Start() {
    _animator = gameObject().GetComponent<Engine::Animator>();
    Engine::Animator* animator = _animator.Get();
    if (!animator || _animationNames.empty()) {
        Engine::Log::Error("RandomAnimation on '{}': {}", gameObject().Path(),
                           animator ? "_animationNames is empty" : "no Animator on the object");
        return;
    }
    // Reached only after both checks, so a failed setup leaves the animator's enabled flag as it
    // was.
    animator->SetEnabled(true);
    // The upper bound has to be exclusive: three names must give an index from 0 to 2.
    const std::string& name = _animationNames[Engine::Random::Range(0, static_cast<int>(_animationNames.size()))];
    const float startTime = _randomPhase ? Engine::Random::Range(0.f, 1.f) : _normilizedStartPlayTime;
    animator->Play(name, -1, startTime);
}
