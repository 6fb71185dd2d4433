#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Mesh;
class MeshFilter;
}  // namespace Engine

namespace Game {

// A guard's flat fan of vision rays, drawn as a fan mesh that closes and opens again (the guard blinks).
// Announces when it starts and stops seeing the player.
class VisionSector final : public Engine::Component {
    VELMORA_COMPONENT(VisionSector)
public:
    // Process-wide: the player counts the sectors that see it through these.
    static inline Engine::Event<> OnPlayerDetected{"VisionSector.OnPlayerDetected"};
    static inline Engine::Event<> OnPlayerUndetected{"VisionSector.OnPlayerUndetected"};

    Engine::Event<> InstanceOnPlayerDetected;
    Engine::Event<> InstanceOnPlayerUndetected;

    int EnvironmentLayer = 0;
    int PlayerLayer = 0;
    float maxFov = 90.0f;
    float viewDistance = 5.0f;
    float resolution = 2.0f;
    Engine::Ref<Engine::MeshFilter> meshFilter;

    // Deactivates the sector's own object; the disable handling then runs.
    void Disable();

    float currentFov() const { return currentFov_; }
    bool isPlayerInSector() const { return isPlayerInSector_; }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    float currentFov_ = 0.0f;
    bool isPlayerInSector_ = false;
};

}  // namespace Game
