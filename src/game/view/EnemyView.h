#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/enemies/VisionSector.h"
#include "game/view/Ragdoll.h"

// A guard's visible parts and its death: effects from the pools, the cone off, no more hits, no shadow,
// the body handed to physics.
class EnemyView final : public Engine::Component {
    VELMORA_COMPONENT(EnemyView)
public:
    Engine::Ref<Engine::GameObject> mesh;
    Engine::Ref<Engine::GameObject> shadow;
    Engine::Ref<Engine::Transform> dieFxPosition;
    Engine::Ref<Ragdoll> ragdoll;
    Engine::Ref<::VisionSector> visionSector;

    ::VisionSector* VisionSector() const { return visionSector.Get(); }
    void Die();
    // Physical ragdoll, then the push on every bone; later pushes add up.
    void PushRigidbody(const Engine::Vector3& pushVector);

    void Reflect(Engine::FieldVisitor& v) override;
};
