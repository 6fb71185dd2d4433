#pragma once
// Exact ray tests against convex primitives, for the exact ray-cast path. Directions are unit length;
// a ray whose origin lies inside a shape does not hit it.
#include <cmath>

#include "engine/core/Math.h"

namespace Engine::RayShapes {

// A ray with its per-axis reciprocals, prepared once and tested against many shapes.
struct Ray {
    Ray(const Vector3& origin, const Vector3& direction);
    Vector3 origin;
    Vector3 direction;
    Vector3 inverse;  // 1 / direction: infinite on axes the ray does not move along
    bool still[3];    // the ray does not move along this axis
};

// Directions already of unit length to float precision (the usual case) are taken as they are.
inline Vector3 Unit(const Vector3& direction, float length2) {
    return std::fabs(length2 - 1) > 1e-6f ? direction / std::sqrt(length2) : direction;
}

struct Hit {
    float distance;
    Vector3 normal;
};

// Box centred at `center` with unit axes and half extents; axisAligned when its axes are the world's.
struct Box {
    Vector3 center;
    Vector3 axes[3];
    Vector3 half;
    bool axisAligned;
};
bool Intersect(const Ray& ray, const Box& box, float maxDistance, Hit& hit);

struct Sphere {
    Vector3 center;
    float radius;
};
bool Intersect(const Ray& ray, const Sphere& sphere, float maxDistance, Hit& hit);

// The points within `radius` of the segment from `start` to start + segment.
struct Capsule {
    Vector3 start;
    Vector3 segment;
    float radius;
};
bool Intersect(const Ray& ray, const Capsule& capsule, float maxDistance, Hit& hit);

}  // namespace Engine::RayShapes
