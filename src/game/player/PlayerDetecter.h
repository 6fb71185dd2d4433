#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A trigger volume that announces every collider entering and leaving it, whatever it is.
class PlayerDetecter final : public Engine::Component {
    VELMORA_COMPONENT(PlayerDetecter)
public:
    static inline Engine::Event<> OnPlayerDetected{"PlayerDetecter.OnPlayerDetected"};
    static inline Engine::Event<> OnPlayerUndetected{"PlayerDetecter.OnPlayerUndetected"};

    void OnTriggerEnter(Engine::Collider&) override { OnPlayerDetected.Invoke(); }
    void OnTriggerExit(Engine::Collider&) override { OnPlayerUndetected.Invoke(); }
};
