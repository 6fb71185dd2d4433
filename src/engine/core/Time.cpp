/*
 * Turns clock readings into the frame's times and the number of fixed steps due. BeginFrame
 * measures the real delta, clamps and scales it, and adds it to an accumulator that FixedStepsDue
 * pays out in whole steps. Between BeginFixedStep and EndFixedStep, time() and deltaTime() answer
 * with the fixed values.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/ClassState.h"

namespace Engine {

double SteadyClock::Now() {
    using namespace std::chrono;
    // The first call sets the zero point, so readings count from there.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

namespace {
struct TimeState {
    std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
    double clockStart = 0;
    double lastReal = 0;
    double time = 0, unscaledTime = 0, fixedTime = 0;
    double accumulator = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    bool inFixed = false;
};
TimeState& S() {
    static TimeState s;
    return s;
}

// Back to time 0 on the steady clock with the default step, scale and clamp.
const ClassState kClassState{[] {
    // Must come before Reset, which carries the current clock and fixed step over.
    S() = TimeState{};
    Time::Reset();
}};
}  // namespace

float Time::time() { return static_cast<float>(S().inFixed ? S().fixedTime : S().time); }
float Time::deltaTime() { return S().inFixed ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(S().clock->Now() - S().clockStart); }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
// The floor keeps the step above zero; FixedStepsDue subtracts it in a loop that would otherwise
// not end.
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = std::max(seconds, 1e-4f); }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.f, scale); }
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { S().maximumDeltaTime = std::max(seconds, S().fixedDeltaTime); }
int64_t Time::frameCount() { return S().frameCount; }

void Time::SetClock(std::shared_ptr<Clock> clock) {
    S().clock = std::move(clock);
    // Readings of the former clock mean nothing on the new one, so the start points are taken
    // again.
    Reset();
}
Clock& Time::GetClock() { return *S().clock; }

void Time::Reset() {
    auto clock = S().clock;
    const float fixedDt = S().fixedDeltaTime;
    S() = TimeState{};
    S().clock = std::move(clock);
    S().fixedDeltaTime = fixedDt;
    S().clockStart = S().clock->Now();
    S().lastReal = S().clockStart;
}

void Time::BeginFrame() {
    auto& s = S();
    const double now = s.clock->Now();
    // A clock that steps backwards gives a delta of 0.
    const double realDelta = std::max(0.0, now - s.lastReal);
    s.lastReal = now;
    s.unscaledDeltaTime = static_cast<float>(realDelta);
    s.unscaledTime = now - s.clockStart;
    // A long stall (a breakpoint, a slow load) must not turn into a burst of catch-up steps.
    const float clamped = std::min(static_cast<float>(realDelta), s.maximumDeltaTime);
    // After a 0.5 s stall with the default clamp and scale, deltaTime is about 0.333 while
    // unscaledDeltaTime stays 0.5.
    s.deltaTime = clamped * s.timeScale;
    s.time += s.deltaTime;
    s.accumulator += s.deltaTime;
    ++s.frameCount;
}

// With 0.05 s accumulated and 0.02 s steps, this returns 2 and leaves 0.01 for the next frame.
int Time::FixedStepsDue() {
    auto& s = S();
    int steps = 0;
    // A small epsilon keeps exact multiples (0.02 s frames with 0.02 s steps) from drifting a step late.
    while (s.accumulator + 1e-7 >= s.fixedDeltaTime) {
        s.accumulator -= s.fixedDeltaTime;
        ++steps;
    }
    // The epsilon can let a step through slightly early and leave a tiny negative rest.
    if (s.accumulator < 0) s.accumulator = 0;
    return steps;
}

void Time::BeginFixedStep() {
    S().inFixed = true;
    // Advanced before the pass, so the first FixedUpdate sees one full step, not 0.
    S().fixedTime += S().fixedDeltaTime;
}
void Time::EndFixedStep() { S().inFixed = false; }

}  // namespace Engine
