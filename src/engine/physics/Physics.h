#pragma once
// Scene queries and world settings of the physics module (Bullet inside, never in these headers).
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };
VELMORA_ENUM(QueryTriggerInteraction, {"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2})

inline constexpr int kLayerCount = 32;
inline constexpr int kAllLayers = -1;
constexpr int LayerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Rigidbody* rigidbody() const;
    Transform& transform() const;
};

class Physics {
public:
    // First hit along the ray within maxDistance. A ray that starts inside a collider does not hit it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching the sphere, nearest surface first (ties by object id), written to `results`.
    // Returns how many were written; when more overlap than fit, the nearest ones are kept.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Same order as OverlapSphereNonAlloc; allocates the returned list.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // The collision matrix: pairs of layers whose colliders pass through each other and never trigger.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Pushes every transform change to the physics world now; the fixed step does this by itself.
    static void SyncTransforms();
};

// Registers the physics component types with the type registry.
void RegisterPhysicsTypes();

}  // namespace Engine
