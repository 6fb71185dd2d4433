#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/VisionSector.h"
#include "game/view/Ragdoll.h"

// A guard's visible parts and its death: effects from the pools, the cone off, no more hits, no shadow,
// the body handed to physics and darkened, so a fallen guard reads as one from above.
class EnemyView final : public Engine::Component {
    VELMORA_COMPONENT(EnemyView)
public:
    Engine::Ref<Engine::GameObject> mesh;
    Engine::Ref<Engine::GameObject> shadow;
    Engine::Ref<Engine::Transform> dieFxPosition;
    Engine::Ref<Ragdoll> ragdoll;
    Engine::Ref<::VisionSector> visionSector;
    float fallenShade = 0.45f;  // the body's colours are multiplied by this once it falls

    ::VisionSector* VisionSector() const { return visionSector.Get(); }
    void Die();
    // Physical ragdoll, then the push on every bone; later pushes add up.
    void PushRigidbody(const Engine::Vector3& pushVector);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void Darken();

    // The body's renderers (not the cone's) and the darker material each takes at the death, shared by
    // every fallen guard (so fallen guards still draw together) and made when the guard wakes, so that
    // the death makes nothing.
    std::vector<Engine::MeshRenderer*> bodyRenderers;
    std::vector<Engine::Material*> fallenMaterials;
};
