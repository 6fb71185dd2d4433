#pragma once
#include <ctime>
#include <functional>

#include "engine/core/Routine.h"
#include "framework/helpers/GlobalEventsManager.h"
#include "framework/helpers/MonoSingleton.h"
#include "framework/time/TimeMotionEffectData.h"

namespace Game::Core {

// Owns the global time scale. The engine runs at the manager's own scale (freeze, set, eased effects)
// times every scale factor that others hold (the player's slow motion): a freeze wins over any
// factor, and a factor changed while frozen shows once time runs again.
class TimeManager final : public MonoSingleton<TimeManager> {
    VELMORA_COMPONENT(TimeManager)
public:
    using VoidAction = std::function<void()>;

    float DefaultTimeScale() const { return _defaultTimeScale; }
    float DefaultFixedDeltaTime() const { return _defaultFixedDeltaTime; }
    bool IsFrozen() const { return _timeScale == 0; }

    void FreezeTime();
    void UnfreezeTime(bool useDefault = false);
    void SetTimeScale(float scale);
    void ResetTimeToDefault();
    // Ignored while frozen. A running effect ends first, restoring what it started from.
    void DoSlowMotion(const TimeMotionEffectData& data, VoidAction onEndCallback = {});
    // The same curve without touching the physics step.
    void DoSpeedUpMotion(const TimeMotionEffectData& data, VoidAction onEndCallback = {});
    void StopTimeMotionEffect() { CancelMotionEffect(); }

    // A factor the engine's time scale is multiplied by while it is held, keyed by any stable address.
    // Works with or without a manager (without one, the manager's scale counts as 1).
    static void SetScaleFactor(const void* key, float factor);
    static void ClearScaleFactor(const void* key);
    static float ScaleFactor();

    struct LocalDateTime {
        std::tm date{};
        int milliseconds = 0;
    };
    // A Unix time stamp, truncated to whole milliseconds or seconds, as local date and time.
    static LocalDateTime UnixTimeStampMillisecondsToDateTime(double unixTimeStamp);
    static LocalDateTime UnixTimeStampSecondsToDateTime(double unixTimeStamp);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    static void ApplyTimeScale();
    void SetOwnScale(float scale);
    void Announce(bool isFreezed);
    void CancelMotionEffect();
    void StartMotionEffect(const TimeMotionEffectData& data, VoidAction onEndCallback, bool scalePhysicsStep);
    Engine::Routine MotionEffect(VoidAction onEndCallback, bool scalePhysicsStep);
    // One easing step: scale and (when asked) physics step a fraction k of the way between the ends.
    void EaseStep(float fromScale, float toScale, float fromStep, float toStep, float k, bool scalePhysicsStep);

    float _timeScale = 1;
    float _lastTimeScale = 1;
    float _defaultTimeScale = 1;
    float _defaultFixedDeltaTime = 0.02f;
    Engine::RoutineHandle _motionRoutine;
    TimeEvent _timeEventData;
    TimeMotionEffectData _timeMotionData;
    VoidAction _onTimeMotionEffectComplete;
    Engine::WaitForSecondsRealtime _stepWait;
};

}  // namespace Game::Core
