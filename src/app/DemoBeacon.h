#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace App {

// The engine's own demo: a beacon that pulses on a routine, scales with a yoyo tween and announces
// each pulse on a class-wide channel, so a headless run shows all three in its trace.
class DemoBeacon : public Engine::Component {
    VELMORA_COMPONENT(DemoBeacon)
public:
    static inline Engine::Event<int> OnPulse{"DemoBeacon.OnPulse"};
    static inline Engine::Event<> OnSpinFinished{"DemoBeacon.OnSpinFinished"};

    float period = 0.5f;
    float pulseScale = 1.3f;
    float spinSeconds = 2.f;
    int pulses = 0;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    Engine::Routine PulseLoop();
};

}  // namespace App
