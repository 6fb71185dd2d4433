/*
 * Adds up the seconds its owner passes in and compares them with a delay, without reading a clock.
 */
#pragma once
#include "engine/core/Reflect.h"

namespace Game {

// A timer its owner advances, e.g. only while a condition holds.
class ManualTimer {
public:
    ManualTimer() = default;
    explicit ManualTimer(float delaySeconds) : _delay(delaySeconds) {}
    ManualTimer(float timerValueSeconds, float delay) : _delay(delay), _timer(timerValueSeconds) {}

    float Delay() const { return _delay; }
    void SetDelay(float delay) { _delay = delay; }
    float Timer() const { return _timer; }

    // Strict comparison: a timer standing exactly at its delay has not elapsed.
    bool IsElapsed() const { return _delay < _timer; }
    void Increment(float seconds) { _timer += seconds; }
    void NullTimer() { _timer = 0; }
    // One past the delay satisfies the strict comparison.
    void Complete() { _timer = _delay + 1; }

    void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "delay", _delay); }

private:
    float _delay = 0;
    float _timer = 0;
};

}  // namespace Game
