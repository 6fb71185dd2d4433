/*
 * Shakes a transform by offsetting its local position with Perlin noise, scaled by an amount that
 * rises, holds and then fades. DoShake records the rest position and the settings and enables the
 * component; LateUpdate then advances the phases and applies the offset until they run out.
 * Offsets are added to the stored rest position, so they never build up. A continuous shake is the
 * same thing with a practically endless hold, plus a stored snapshot from which it can restart.
 */
#include "framework/camera/ObjectShake.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "framework/camera/PerlinNoise.h"

namespace Game::Core {

namespace {
// The hold length of a continuous shake. StopContiniousShake ends the hold by setting the timer to
// this same value.
constexpr float kEndless = std::numeric_limits<float>::max();
// Added to a finished phase's timer so that it reads as over.
constexpr float kPhaseOver = 0.1f;

float NonNegative(float v) { return std::max(v, 0.f); }
}  // namespace

void ShakeSnapshoot::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "ShakeAmount", ShakeAmount);
    Engine::Field(v, "Frequency", Frequency);
    Engine::Field(v, "TimeDependent", TimeDependent);
    Engine::Field(v, "ShakeTimeIn", ShakeTimeIn);
    Engine::Field(v, "ShakeTimeDecay", ShakeTimeDecay);
    Engine::Field(v, "ShakeTimeOut", ShakeTimeOut);
    Engine::Field(v, "OverrideShakeIfRunning", OverrideShakeIfRunning);
}

void ObjectShake::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "ObjShakeTransform", ObjShakeTransform);
    Engine::Field(v, "_shakeInCurve", _shakeInCurve);
    Engine::Field(v, "_shakeOutCurve", _shakeOutCurve);
}

void ObjectShake::Awake() {
    if (!ObjShakeTransform) ObjShakeTransform = &transform();
    // Stays disabled until DoShake enables it, so an idle object's position is not written each
    // frame.
    SetEnabled(false);
}

Engine::Transform& ObjectShake::Target() const {
    Engine::Transform* t = ObjShakeTransform.Get();
    return t ? *t : transform();
}

void ObjectShake::DoShake(float shakeAmount, float frequency, float attackTime, float decayTime, float releaseTime,
                          bool timeDependent, bool overrideCurrent, float seed) {
    if ((IsShaking() && !overrideCurrent) || _ignoreShake) return;
    // The shaken position of a running shake is not a rest position.
    if (!IsShaking()) _originalPos = Target().localPosition();
    ResetValues();
    _shakeTimeIn = NonNegative(attackTime);
    _shakeTimeDecay = NonNegative(decayTime);
    _shakeTimeOut = NonNegative(releaseTime);
    _timeDependent = timeDependent;
    _shakeAmount = NonNegative(shakeAmount);
    _frequency = NonNegative(frequency);
    // A negative seed asks for a random one, which is why DoFastShake passes -1.
    _seed = seed < 0 ? Engine::Random::value() * 10 : seed;
    SetEnabled(true);
}

void ObjectShake::DoShake(const ShakeSnapshoot& shake, float seed) {
    DoShake(shake.ShakeAmount, shake.Frequency, shake.ShakeTimeIn, shake.ShakeTimeDecay, shake.ShakeTimeOut,
            shake.TimeDependent, shake.OverrideShakeIfRunning, seed);
}

void ObjectShake::DoFastShake(float shakeAmount, float frequency, bool overrideCurrent, bool timeDependent) {
    // The three phases add up to one second.
    DoShake(shakeAmount, frequency, 0.2f, 0.5f, 0.3f, timeDependent, overrideCurrent, -1);
}

void ObjectShake::DoContiniousShake(float shakeAmount, float frequency, float attackTime, float releaseTime,
                                    bool timeDependent, float seed) {
    DoShake(shakeAmount, frequency, attackTime, kEndless, releaseTime, timeDependent, true, seed);
    // DoShake has changed nothing in this case, so no continuous shake may be recorded either.
    if (_ignoreShake) return;
    // Keeps the clamped values and the seed actually chosen, so a restart runs on the same noise.
    _shakeSnapshoot = {_shakeAmount, _frequency, _timeDependent, _shakeTimeIn, kEndless, _shakeTimeOut, false, _seed};
    _continiousShakeOn = true;
}

void ObjectShake::DoContiniousShake(const ShakeSnapshoot& shake) {
    DoContiniousShake(shake.ShakeAmount, shake.Frequency, shake.ShakeTimeIn, shake.ShakeTimeOut, shake.TimeDependent,
                      shake.Seed);
}

void ObjectShake::StopContiniousShake(bool immediately) {
    if (!_continiousShakeOn) return;
    // Ends the hold, so the release follows; during the attack, the attack is finished first. With
    // the flag cleared, LateUpdate then stops instead of restarting.
    _timerDecay = _shakeTimeDecay;
    _continiousShakeOn = false;
    if (immediately) StopShake();
}

void ObjectShake::StopShake() {
    // Restored only while shaking, since otherwise _originalPos may be unset or outdated.
    if (IsShaking()) Target().SetLocalPosition(_originalPos);
    ResetValues();
    SetEnabled(false);
}

void ObjectShake::StopShakeWithReleaseTime() {
    if (!IsShaking()) return;
    // The attack test includes equality, so the timer has to go past its limit; the hold test does
    // not, so reaching the limit is enough there.
    _timerIn = _shakeTimeIn + kPhaseOver;
    _timerDecay = _shakeTimeDecay;
    _currentShakeAmount = _shakeAmount;
}

void ObjectShake::ResetValues() {
    _currentShakeAmount = 0;
    _timerIn = _timerOut = _timerDecay = 0;
}

void ObjectShake::SetShakeInOutCurves(const Engine::AnimationCurve* inShakeCurve,
                                      const Engine::AnimationCurve* outShakeCurve) {
    if (inShakeCurve) _shakeInCurve = *inShakeCurve;
    if (outShakeCurve) _shakeOutCurve = *outShakeCurve;
}

void ObjectShake::SetIgnoreShake(bool ignore) {
    if (ignore && IsShaking()) StopShake();
    _ignoreShake = ignore;
}

// Handles one phase per call and returns false once all three are over.
bool ObjectShake::AdvancePhases(float dt) {
    if (_timerIn <= _shakeTimeIn) {
        // A zero-length attack starts at full amount.
        const float in = _shakeTimeIn > 0 ? std::clamp(_shakeInCurve.Evaluate(_timerIn / _shakeTimeIn), 0.f, 1.f) : 1.f;
        _currentShakeAmount = _shakeAmount * in;
        _timerIn += dt;
        if (_timerIn >= _shakeTimeIn) {
            _currentShakeAmount = _shakeAmount;
            // With an attack of 0.2 s and 0.1 s frames, the second call brings the timer to 0.2,
            // which would still pass the test above. The extra 0.1 pushes it beyond.
            _timerIn += kPhaseOver;
        }
        return true;
    }
    if (_timerDecay < _shakeTimeDecay) {
        _timerDecay += dt;
        return true;
    }
    if (_timerOut < _shakeTimeOut) {
        const float out = std::clamp(_shakeOutCurve.Evaluate(_timerOut / _shakeTimeOut), 0.f, 1.f);
        // The out curve gives the share already faded: amount 2 at 0.25 leaves 1.5.
        _currentShakeAmount = Engine::Lerp(_shakeAmount, 0, out);
        _timerOut += dt;
        return true;
    }
    return false;
}

void ObjectShake::LateUpdate() {
    // With _timeDependent off, the shake ignores the game's time scale and goes on while that is
    // zero.
    const float dt = _timeDependent ? Engine::Time::deltaTime() : Engine::Time::unscaledDeltaTime();
    const float t = (_timeDependent ? Engine::Time::time() : Engine::Time::unscaledTime()) * _frequency;
    if (!AdvancePhases(dt)) {
        // Lets a continuous shake resume after a shorter one that overrode it has run out.
        if (_continiousShakeOn)
            DoContiniousShake(_shakeSnapshoot);
        else
            StopShake();
        return;
    }
    // Neighbouring seeds give each axis its own noise.
    const Engine::Vector3 noise{PerlinNoise(_seed, t), PerlinNoise(_seed + 1, t), PerlinNoise(_seed + 2, t)};
    // Centres the noise around zero: 0.75 becomes 0.5, which at an amount of 0.2 shifts the axis
    // by 0.1.
    Target().SetLocalPosition(_originalPos + (noise * 2.f - 1.f) * _currentShakeAmount);
}

}  // namespace Game::Core
