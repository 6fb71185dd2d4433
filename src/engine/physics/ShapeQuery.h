#pragma once
// Exact ray casts over the physics world's colliders.
#include <limits>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayPackets.h"

namespace Engine {

// Ray casts that are exact against box, sphere and capsule colliders (analytic tests over a grid of
// their bounds) and fast enough for many rays per frame; mesh colliders go through Physics::Raycast.
// Same contract as Physics::Raycast: first hit within maxDistance, a ray starting inside a collider does
// not hit it. Colliders added, removed, switched, reshaped, moved or put on another layer are seen from
// the next frame on, or at once after Physics::SyncTransforms.
class ShapeQuery {
public:
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One fan ray's answer: the collider it hits first (null when none) and how far along.
    struct FanHit {
        Collider* collider;
        float distance;
    };
    // Rays from one origin (a guard's fan) with one refresh and one gathering of the shapes their
    // stretches pass for all of them: hits[i] is Raycast's collider and distance for directions[i] (a null
    // collider where it hits nothing; the point is origin + unit direction * distance). Layers and
    // trigger flags are read once for the whole burst. hits is at least as long as directions.
    static void RaycastFan(const Vector3& origin, std::span<const Vector3> directions, std::span<FanHit> hits,
                           float maxDistance, int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A fan's rays taken apart for the casts once, for a caller whose fan often stays as it was (a guard
    // standing or walking straight with its eyes open): cast after cast from wherever the fan stands.
    class FanRays {
    public:
        // The rays of RaycastFan's directions and maxDistance; false when none of them can hit anything.
        bool Pack(std::span<const Vector3> directions, float maxDistance);
        void Reserve(size_t rays) { fan_.Reserve(rays); }
        size_t size() const { return rays_; }
        const RayPackets::Fan& packed() const { return fan_; }
        bool any() const { return any_; }

    private:
        RayPackets::Fan fan_;
        size_t rays_ = 0;
        bool any_ = false;
    };
    // RaycastFan for rays packed beforehand: hits[i] answers the packed direction i.
    static void RaycastFan(const Vector3& origin, const FanRays& rays, std::span<FanHit> hits,
                           int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Engine
