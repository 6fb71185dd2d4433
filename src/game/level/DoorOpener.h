#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// The level's exit: it swings open once the level is cleared, and the first thing through its trigger
// afterwards ends the level with a win. The level's physics layers decide what can reach the trigger.
// From the moment it starts to open, its glow shows and breathes, so the way out reads from afar.
class DoorOpener final : public Engine::Component {
    VELMORA_COMPONENT(DoorOpener)
public:
    static inline Engine::Event<> OnPlayerEscape{"DoorOpener.OnPlayerEscape"};
    // The leaf starts to swing open (at once when the door has none).
    static inline Engine::Event<> OnOpen{"DoorOpener.OnOpen"};

    Engine::Ref<Engine::Transform> mesh;
    Engine::Vector3 openStateRotation{0, 0, 0};  // local Euler angles of the open leaf
    Engine::Ref<Engine::Transform> glow;         // hidden until the door opens
    float glowPulse = 1.2f;                      // breaths per second, in real time

    bool IsOpen() const { return isOpen; }
    bool DidEscape() const { return didEscape; }

    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void LateUpdate() override;

private:
    void OnLevelCleared();
    void ShowGlow();

    bool isOpen = false;
    bool didEscape = false;
    bool glowing = false;
    Engine::Vector3 glowScale{1, 1, 1};
};
