#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace Engine {

// Two layers whose colliders pass through each other and never trigger.
struct LayerPair {
    std::string a, b;
    void Reflect(FieldVisitor& v);
};

// Project-wide physics values, assets/settings/physics.json; read once, when the physics world starts.
class PhysicsSettings final : public Asset {
    VELMORA_ASSET(PhysicsSettings)
public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    std::vector<LayerPair> ignoredCollisions;  // every other pair of layers collides
};

}  // namespace Engine
