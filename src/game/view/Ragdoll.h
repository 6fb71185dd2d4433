#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class AnimationScript;

// A character's jointed bones: animated (kinematic bones following the animator, colliders off) or
// physical (dynamic bones, animator stopped). A guard turns physical once, when it dies.
class Ragdoll final : public Engine::Component {
    VELMORA_COMPONENT(Ragdoll)
public:
    int onlyCollideWithSelfAndEnvLayer = 0;
    std::vector<Engine::Ref<Engine::Rigidbody>> ragdollRbs;
    // The colliders on the bones' objects, gathered when the ragdoll wakes.
    std::vector<Engine::Ref<Engine::Collider>> ragdollCols;
    Engine::Ref<AnimationScript> animationScript;
    bool enableOnStart = false;
    Engine::Ref<Engine::Transform> hips;

    // Kinematic flag of the first bone (true with no bones).
    bool IsKinematic() const;
    void EnableRagdoll(bool enable);
    void EnableColliders(bool enable);
    void EnableColliderTriggers(bool active);
    void DetectCollisions(bool active);
    // The same impulse on every bone, so the body flies as one.
    void PushObject(const Engine::Vector3& force);
    void PushObject(const Engine::Vector3& force, Engine::ForceMode forceMode);
    // Authoring step: the bones and colliders under hips, the driver on this object.
    void INIT();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
};
