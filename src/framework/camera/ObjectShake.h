#pragma once
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Game::Core {

// A shake's settings, kept to restart an endless shake.
struct ShakeSnapshoot {
    float ShakeAmount = 0;
    float Frequency = 0;
    bool TimeDependent = false;
    float ShakeTimeIn = 0;
    float ShakeTimeDecay = 0;
    float ShakeTimeOut = 0;
    bool OverrideShakeIfRunning = false;
    float Seed = -1;
    void Reflect(Engine::FieldVisitor& v);  // the seed is not designers' data
};

// Shakes a transform's local position with Perlin noise through attack, sustain and release phases.
// Enabled exactly while it shakes.
class ObjectShake final : public Engine::Component {
    VELMORA_COMPONENT(ObjectShake)
public:
    Engine::Ref<Engine::Transform> ObjShakeTransform;  // its own transform unless set

    // Ignored while a shake runs unless overrideCurrent, and while IgnoreShake. A negative seed draws
    // a new one. Overriding keeps the rest position of the shake it replaces.
    void DoShake(float shakeAmount, float frequency, float attackTime, float decayTime, float releaseTime,
                 bool timeDependent, bool overrideCurrent, float seed = -1);
    void DoShake(const ShakeSnapshoot& shake, float seed = -1);
    // Attack 0.2 s, sustain 0.5 s, release 0.3 s, a new seed.
    void DoFastShake(float shakeAmount, float frequency, bool overrideCurrent, bool timeDependent);
    // Sustains until StopContiniousShake.
    void DoContiniousShake(float shakeAmount, float frequency, float attackTime, float releaseTime, bool timeDependent,
                           float seed = -1);
    void DoContiniousShake(const ShakeSnapshoot& shake);
    // Ends the sustain, so the release follows; at once when `immediately`.
    void StopContiniousShake(bool immediately);
    // Back to the rest position, not shaking.
    void StopShake();
    void StopShakeWithReleaseTime();
    void ResetValues();
    // Replaces the curves that are given.
    void SetShakeInOutCurves(const Engine::AnimationCurve* inShakeCurve, const Engine::AnimationCurve* outShakeCurve);

    bool IgnoreShake() const { return _ignoreShake; }
    void SetIgnoreShake(bool ignore);
    bool IsContiniusShakeOn() const { return _continiousShakeOn; }
    bool IsShaking() const { return enabled(); }
    float CurrentShakeAmount() const { return _currentShakeAmount; }
    const Engine::Vector3& RestPosition() const { return _originalPos; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Transform& Target() const;
    // False once the release has ended the shake.
    bool AdvancePhases(float dt);

    Engine::Vector3 _originalPos{0, 0, 0};
    Engine::AnimationCurve _shakeInCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve _shakeOutCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float _currentShakeAmount = 0;
    float _timerIn = 0, _timerOut = 0, _timerDecay = 0;
    bool _ignoreShake = false;
    float _shakeAmount = 0, _frequency = 0;
    bool _timeDependent = false;
    float _shakeTimeIn = 0, _shakeTimeOut = 0, _shakeTimeDecay = 0;
    float _seed = 0;
    bool _continiousShakeOn = false;
    ShakeSnapshoot _shakeSnapshoot;
};

}  // namespace Game::Core
