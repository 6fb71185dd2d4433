#pragma once
#include "engine/core/Curve.h"
#include "engine/core/Reflect.h"

namespace Game::Core {

// One timed slow-motion or speed-up effect: ease to Scale, hold, ease back (real seconds).
struct TimeMotionEffectData {
    static constexpr float kMinScale = 0.01f;

    float Scale = 0.2f;
    float TimeIn = 0.5f;
    // Negative: hold until something else changes the time scale.
    float Duration = 0.5f;
    float TimeOut = 0.5f;
    Engine::AnimationCurve CurveIn = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve CurveOut = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    void Reflect(Engine::FieldVisitor& v);
};

}  // namespace Game::Core
