#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// The source of real time. The app uses the steady clock; tests and --fixed-dt runs step it exactly.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;  // seconds, monotonic
};

class SteadyClock final : public Clock {
public:
    double Now() override;
};

// Advances only when told to.
class ManualClock final : public Clock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0;
};

// The two clocks of the game: scaled game time and unscaled real time.
// Inside a fixed step, deltaTime() reads the fixed step length, as gameplay code expects.
class Time {
public:
    static float time();  // scaled game time at the start of this frame
    static float deltaTime();
    static float unscaledTime();  // real time at the start of this frame
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();  // real time now, read from the clock
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int64_t frameCount();

    // Engine side: the runtime drives these.
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& GetClock();
    static void Reset();         // back to time 0 with the current clock
    static void BeginFrame();    // reads the clock, advances both clocks
    static int FixedStepsDue();  // consumes the fixed-step accumulator
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace Engine
