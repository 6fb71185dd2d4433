#pragma once
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Starts a decorative object's animator on one of the named states picked at random, at a random or
// set point of the clip, so that several copies do not move in step.
class RandomAnimation final : public Engine::Component {
    VELMORA_COMPONENT(RandomAnimation)
public:
    std::vector<std::string> _animationNames;
    bool _randomPhase = true;
    float _normilizedStartPlayTime = 0;  // 0..1, used when _randomPhase is off

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Animator> _animator;
};
