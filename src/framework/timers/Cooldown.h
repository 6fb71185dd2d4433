#pragma once
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace Game::Core {

// Whether more than `Time` seconds have passed since the last reset, against the clock `Now` reads.
template <float (*Now)()>
class BasicCooldown {
public:
    BasicCooldown() = default;
    explicit BasicCooldown(float time) : _time(time) {}

    float Time() const { return _time; }
    // Strictly more than the length must have passed: a cooldown of 0 is not elapsed in its reset frame.
    bool IsElapsed() const { return _time < ElapsedSeconds(); }
    float ElapsedSeconds() const { return Now() - _lastTimeStamp; }

    void Reset() { _lastTimeStamp = Now(); }
    // The extra tenth of a second keeps the strict comparison true despite float rounding.
    void CompleteCooldown() { _lastTimeStamp = Now() - _time - 0.1f; }
    void SetCooldown(float time) { _time = time; }

    void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "time", _time); }

private:
    float _time = 0;
    float _lastTimeStamp = 0;
};

// Measured in scaled game time: slow motion and pause stretch it.
class Cooldown final : public BasicCooldown<&Engine::Time::time> {
public:
    using BasicCooldown::BasicCooldown;
};

// Measured in real time since start: unaffected by the time scale.
class CooldownUnscaled final : public BasicCooldown<&Engine::Time::unscaledTime> {
public:
    using BasicCooldown::BasicCooldown;
};

}  // namespace Game::Core
