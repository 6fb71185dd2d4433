/*
 * Start sets two things going side by side: a routine that counts and announces pulses until it is
 * stopped, and one even full turn whose end is announced.
 */
#include "app/DemoBeacon.h"

#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace App {

void DemoBeacon::Reflect(Engine::FieldVisitor& v) {
    Field(v, "period", period);
    Field(v, "pulseScale", pulseScale);
    Field(v, "spinSeconds", spinSeconds);
    Field(v, "pulses", pulses);
}

void DemoBeacon::Start() {
    StartRoutine(PulseLoop());
    Engine::Tweens::Rotate(transform(), Engine::Vector3{0, 360, 0}, spinSeconds, Engine::RotateMode::Angles)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([] { OnSpinFinished.Invoke(); });
}

Engine::Routine DemoBeacon::PulseLoop() {
    // The wait takes period once, so a later change alters the tween's length but not the pace of
    // the pulses.
    const Engine::WaitForSeconds wait{period};
    while (true) {
        co_await wait;
        ++pulses;
        OnPulse.Invoke(pulses);
        Engine::Tweens::Scale(transform(), pulseScale, period * 0.5f)
            .SetLoops(2, Engine::LoopType::Yoyo)
            .SetTarget(this);
    }
}

}  // namespace App
