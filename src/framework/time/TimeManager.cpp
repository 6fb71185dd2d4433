/*
 * Sets the engine's time scale to the manager's own scale times the product of the held factors.
 * Changes on either side end in ApplyTimeScale, which computes the result afresh, so no rounding
 * builds up. An own scale of exactly 0 is the frozen state. Timed effects run as one routine that
 * leaves its undo step in a member, so cancelling and a normal end restore time the same way. Two
 * helpers, independent of the scale, turn Unix time stamps into local time.
 */
#include "framework/time/TimeManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Game::Core {

namespace {
// A null key marks a free slot, so holders need a non-null key for their factor to count.
struct Factor {
    const void* key = nullptr;
    float value = 1;
};
constexpr size_t kMaxFactors = 8;
// Class-wide: held factors outlive any one manager.
std::array<Factor, kMaxFactors>& Factors() {
    // A function-local static is built on first use, so the table is ready even for callers that
    // run during static initialization.
    static std::array<Factor, kMaxFactors> factors{};
    return factors;
}
const Engine::ClassState kFactorsReset{[] { Factors().fill({}); }};
}  // namespace

void TimeManager::Awake() {
    MonoSingleton::Awake();
    if (_awakeDestroyObj) return;
    // The engine may already run under factors (the player's slow motion): the manager's own scale
    // is what is left without them.
    const float factor = ScaleFactor();
    // With the engine at 0.5 under a factor of 0.5, the own scale is 1. A factor of 0 cannot be
    // divided out, so the engine's scale is then taken as it is.
    _timeScale = factor > 0 ? Engine::Time::timeScale() / factor : Engine::Time::timeScale();
    _defaultTimeScale = _lastTimeScale = _timeScale;
    _defaultFixedDeltaTime = Engine::Time::fixedDeltaTime();
    // Easing advances once per default physics step, measured in real time.
    _stepWait.seconds = _defaultFixedDeltaTime;
    Engine::DontDestroyOnLoad(gameObject());
}

void TimeManager::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "_timeMotionData", _timeMotionData); }

void TimeManager::FreezeTime() {
    if (_timeScale == 0) return;
    // The effect ends before the scale is saved, so unfreezing returns to the scale from before
    // the effect and not to a half-eased one.
    CancelMotionEffect();
    _lastTimeScale = _timeScale;
    SetOwnScale(0);
    Announce(true);
}

void TimeManager::UnfreezeTime(bool useDefault) {
    if (_timeScale != 0) return;
    if (useDefault) {
        ResetTimeToDefault();
        return;
    }
    SetOwnScale(_lastTimeScale);
    Announce(false);
}

void TimeManager::SetTimeScale(float scale) {
    scale = std::max(scale, 0.f);
    // Stopping a running clock goes through FreezeTime, which saves the scale to return to and
    // announces the freeze.
    if (scale == 0 && _timeScale > 0) {
        FreezeTime();
        return;
    }
    CancelMotionEffect();
    _lastTimeScale = _timeScale;
    SetOwnScale(scale);
    // A positive scale set while frozen also unfreezes, so listeners must be told.
    if (scale > 0 && _lastTimeScale == 0) Announce(false);
}

void TimeManager::ResetTimeToDefault() {
    _lastTimeScale = _timeScale;
    CancelMotionEffect();
    SetOwnScale(_defaultTimeScale);
    // A slow motion held for good leaves the physics step scaled; this puts it back.
    Engine::Time::SetFixedDeltaTime(_defaultFixedDeltaTime);
    if (_lastTimeScale == 0) Announce(false);
}

void TimeManager::DoSlowMotion(const TimeMotionEffectData& data, VoidAction onEndCallback) {
    StartMotionEffect(data, std::move(onEndCallback), true);
}

void TimeManager::DoSpeedUpMotion(const TimeMotionEffectData& data, VoidAction onEndCallback) {
    StartMotionEffect(data, std::move(onEndCallback), false);
}

void TimeManager::StartMotionEffect(const TimeMotionEffectData& data, VoidAction onEndCallback, bool scalePhysicsStep) {
    // A request ignored here does not call onEndCallback either.
    if (_timeScale == 0) return;
    CancelMotionEffect();
    _timeMotionData = data;
    // The minimum keeps an effect from reaching 0, which would read as frozen.
    _timeMotionData.Scale = std::max(data.Scale, TimeMotionEffectData::kMinScale);
    _motionRoutine = StartRoutine(MotionEffect(std::move(onEndCallback), scalePhysicsStep));
}

void TimeManager::CancelMotionEffect() {
    if (!Engine::RoutineScheduler::IsRunning(_motionRoutine)) return;
    // The routine is stopped first so that no later easing step overwrites the restored scale.
    StopRoutine(_motionRoutine);
    // Moved out and emptied before the call: a callback that starts a new effect stores that
    // effect's undo step in the same member, and clearing it afterwards would lose it.
    VoidAction complete = std::move(_onTimeMotionEffectComplete);
    _onTimeMotionEffectComplete = {};
    if (complete) complete();
}

Engine::Routine TimeManager::MotionEffect(VoidAction onEndCallback, bool scalePhysicsStep) {
    const float s0 = _timeScale, f0 = Engine::Time::fixedDeltaTime(), dt = _defaultFixedDeltaTime;
    _onTimeMotionEffectComplete = [this, s0, f0, scalePhysicsStep, onEndCallback] {
        SetOwnScale(s0);
        if (scalePhysicsStep) Engine::Time::SetFixedDeltaTime(f0);
        if (onEndCallback) onEndCallback();
    };
    const TimeMotionEffectData& data = _timeMotionData;
    // A step of 0.02 at Scale 0.2 becomes 0.004, so physics keeps its step rate in real time when
    // starting from scale 1.
    const float slowStep = f0 * data.Scale;
    // A zero easing length ends its phase after one step.
    const float inStep = data.TimeIn > 0 ? dt / data.TimeIn : 1.f, outStep = data.TimeOut > 0 ? dt / data.TimeOut : 1.f;
    // With TimeIn 0.5 and a step of 0.02, p grows by 0.04, giving about 25 steps. The wait is in
    // real time, so the effect does not slow its own easing.
    for (float p = 0; p < 1; p += inStep) {
        EaseStep(s0, data.Scale, f0, slowStep, Engine::Clamp01(data.CurveIn.Evaluate(p)), scalePhysicsStep);
        co_await _stepWait;
    }
    // The loop ends without evaluating p = 1, so the target is set exactly here.
    EaseStep(s0, data.Scale, f0, slowStep, 1, scalePhysicsStep);
    if (data.Duration < 0) {
        // Held for good: nothing is restored by a later cancellation.
        _onTimeMotionEffectComplete = {};
        if (onEndCallback) onEndCallback();
        co_return;
    }
    co_await Engine::WaitForSecondsRealtime{data.Duration};
    float p = 0;
    do {
        EaseStep(data.Scale, s0, slowStep, f0, Engine::Clamp01(data.CurveOut.Evaluate(p)), scalePhysicsStep);
        co_await _stepWait;
        p += outStep;
    } while (p < 1);
    // Cleared before the undo step runs, so a callback that freezes time does not try to stop the
    // routine it is called from.
    _motionRoutine = {};
    VoidAction complete = std::move(_onTimeMotionEffectComplete);
    _onTimeMotionEffectComplete = {};
    if (complete) complete();
}

void TimeManager::EaseStep(float fromScale, float toScale, float fromStep, float toStep, float k,
                           bool scalePhysicsStep) {
    // From 1 to 0.2 with k = 0.25 this gives 0.8.
    SetOwnScale(fromScale + k * (toScale - fromScale));
    if (scalePhysicsStep) Engine::Time::SetFixedDeltaTime(fromStep + k * (toStep - fromStep));
}

void TimeManager::SetOwnScale(float scale) {
    _timeScale = scale;
    ApplyTimeScale();
}

void TimeManager::Announce(bool isFreezed) {
    _timeEventData.IsFreezed = isFreezed;
    GlobalEventsManager::ChangeTimeFreeze(_timeEventData);
}

void TimeManager::ApplyTimeScale() {
    const TimeManager* manager = ExistingInstance();
    // With no manager, or one marked for destruction, the own scale counts as 1 and the factors
    // still apply.
    const float own = manager && !manager->_awakeDestroyObj ? manager->_timeScale : 1.f;
    Engine::Time::SetTimeScale(own * ScaleFactor());
}

void TimeManager::SetScaleFactor(const void* key, float factor) {
    Factor* slot = nullptr;
    for (Factor& f : Factors()) {
        if (f.key == key) {
            slot = &f;
            break;
        }
        // The first free slot is only remembered, because clearing leaves gaps and the key may sit
        // further on. Stopping at a gap could store the key twice and multiply its factor in
        // twice.
        if (!f.key && !slot) slot = &f;
    }
    if (!slot) {
        Engine::Log::Error("TimeManager: {} time scale factors are held already; a new one is ignored", kMaxFactors);
        return;
    }
    *slot = {key, std::max(factor, 0.f)};
    ApplyTimeScale();
}

void TimeManager::ClearScaleFactor(const void* key) {
    for (Factor& f : Factors())
        if (f.key == key) f = {};
    ApplyTimeScale();
}

// Factors of 0.5 and 0.4 give 0.2; with none held the product is 1.
float TimeManager::ScaleFactor() {
    float product = 1;
    for (const Factor& f : Factors())
        if (f.key) product *= f.value;
    return product;
}

namespace {
TimeManager::LocalDateTime ToLocal(long long milliseconds) {
    TimeManager::LocalDateTime local;
    // 1500 milliseconds split into 1 second and a remainder of 500.
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    localtime_r(&seconds, &local.date);
    local.milliseconds = static_cast<int>(milliseconds % 1000);
    return local;
}
}  // namespace

TimeManager::LocalDateTime TimeManager::UnixTimeStampMillisecondsToDateTime(double unixTimeStamp) {
    return ToLocal(static_cast<long long>(std::trunc(unixTimeStamp)));
}

TimeManager::LocalDateTime TimeManager::UnixTimeStampSecondsToDateTime(double unixTimeStamp) {
    // A stamp of 12.7 becomes 12000 milliseconds, so the milliseconds field is 0.
    return ToLocal(static_cast<long long>(std::trunc(unixTimeStamp)) * 1000);
}

}  // namespace Game::Core
