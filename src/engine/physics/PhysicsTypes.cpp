/*
 * Answers a ray hit's questions through its collider, offers a sphere query that sizes its own
 * result on top of the non-allocating one, and registers the physics components and settings
 * asset.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
// Call only on a hit that has a collider; rigidbody() copes without one.
Transform& RaycastHit::transform() const { return collider->transform(); }

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> all(64);
    for (;;) {
        const int n = OverlapSphereNonAlloc(center, radius, all, layerMask, triggers);
        // A completely full buffer may have cut the result short, so it is doubled and the query
        // repeated: 70 overlaps fill 64, then fit in 128.
        if (static_cast<size_t>(n) < all.size()) {
            all.resize(static_cast<size_t>(n));
            return all;
        }
        all.resize(all.size() * 2);
    }
}

void RegisterPhysicsTypes() {
    TypeRegistry::RegisterComponent<BoxCollider>();
    TypeRegistry::RegisterComponent<SphereCollider>();
    TypeRegistry::RegisterComponent<CapsuleCollider>();
    TypeRegistry::RegisterComponent<MeshCollider>();
    TypeRegistry::RegisterComponent<Rigidbody>();
    TypeRegistry::RegisterComponent<CharacterJoint>();
    TypeRegistry::RegisterAsset<PhysicsSettings>();
}

}  // namespace Engine
