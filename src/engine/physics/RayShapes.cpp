/*
 * Finds where a ray first enters a box, sphere or capsule, and the outward surface normal there.
 * Constructing a Ray fills in the reciprocals that the box test needs, so one ray can be tested
 * against many boxes without dividing again. Boxes are clipped slab by slab, turned boxes in their
 * own frame; spheres and capsule ends share one quadratic solution. Distances come out right only
 * for unit directions, since t is used as a length. A test that returns false leaves the caller's
 * Hit as it was.
 */
#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::RayShapes {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Starts as the whole line, both ways, so an entry behind the origin is kept as a negative value
// for the caller to reject. enterAxis stays -1 until some axis narrows the entry.
struct Span {
    float enter = -kInfinity;
    float exit = kInfinity;
    int enterAxis = -1;
};

// Clips the line o + t·d to the slabs lo..hi, axis by axis; false when it misses them.
bool ClipToSlabs(const Vector3& o, const Vector3& inverse, const bool still[3], const Vector3& lo, const Vector3& hi,
                 Span& span) {
    for (int k = 0; k < 3; ++k) {
        // An origin exactly on a slab plane would give 0 times infinity, a NaN, so a still axis is
        // settled by position alone.
        if (still[k]) {
            if (o[k] < lo[k] || o[k] > hi[k]) return false;
            continue;
        }
        float t0 = (lo[k] - o[k]) * inverse[k];
        float t1 = (hi[k] - o[k]) * inverse[k];
        if (t0 > t1) std::swap(t0, t1);
        // On a tie, as at an edge, the earlier axis keeps the entry and so supplies the normal.
        if (t0 > span.enter) {
            span.enter = t0;
            span.enterAxis = k;
        }
        if (t1 < span.exit) span.exit = t1;
        if (span.enter > span.exit) return false;
    }
    return true;
}

void Prepare(const Vector3& direction, Vector3& inverse, bool still[3]) {
    for (int k = 0; k < 3; ++k) {
        still[k] = direction[k] == 0;
        inverse[k] = 1 / direction[k];
    }
}

// First entry of the ray into the sphere; false when it starts inside or misses within maxDistance.
bool EnterSphere(const Ray& ray, const Vector3& center, float radius, float maxDistance, float& t) {
    const Vector3 oc = ray.origin - center;
    const float along = glm::dot(oc, ray.direction);
    // An origin exactly on the surface passes; the sign of t then tells entering from leaving.
    if (glm::dot(oc, oc) < radius * radius) return false;
    // The distance from the line measured directly, not as a difference of large squares.
    const Vector3 across = oc - along * ray.direction;
    const float h = radius * radius - glm::dot(across, across);
    if (h < 0) return false;
    // The nearer root: radius 1, origin 3 before the centre and aimed at it gives along = -3, h =
    // 1, t = 2.
    t = -along - std::sqrt(h);
    return t >= 0 && t <= maxDistance;
}

}  // namespace

Ray::Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d) { Prepare(d, inverse, still); }

bool Intersect(const Ray& ray, const Box& box, float maxDistance, Hit& hit) {
    Span span;
    if (box.axisAligned) {
        if (!ClipToSlabs(ray.origin, ray.inverse, ray.still, box.center - box.half, box.center + box.half, span))
            return false;
        // Starting inside gives a negative entry: slab 2..4 from x = 3 along +x enters at -1. The
        // axis check also guards the indexing below.
        if (span.enterAxis < 0 || span.enter < 0 || span.enter > maxDistance) return false;
        hit.normal = Vector3(0);
        hit.normal[span.enterAxis] = ray.direction[span.enterAxis] > 0 ? -1.0f : 1.0f;
        hit.distance = span.enter;
        return true;
    }
    // Projecting onto unit axes turns the ray without stretching it, so the distance found in the
    // box's frame holds in the world.
    const Vector3 rel = ray.origin - box.center;
    Vector3 o, d, inverse;
    for (int k = 0; k < 3; ++k) {
        o[k] = glm::dot(rel, box.axes[k]);
        d[k] = glm::dot(ray.direction, box.axes[k]);
    }
    bool still[3];
    Prepare(d, inverse, still);
    if (!ClipToSlabs(o, inverse, still, -box.half, box.half, span)) return false;
    if (span.enterAxis < 0 || span.enter < 0 || span.enter > maxDistance) return false;
    hit.normal = box.axes[span.enterAxis] * (d[span.enterAxis] > 0 ? -1.0f : 1.0f);
    hit.distance = span.enter;
    return true;
}

bool Intersect(const Ray& ray, const Sphere& sphere, float maxDistance, Hit& hit) {
    float t;
    if (!EnterSphere(ray, sphere.center, sphere.radius, maxDistance, t)) return false;
    hit.distance = t;
    hit.normal = (ray.origin + ray.direction * t - sphere.center) / sphere.radius;
    return true;
}

bool Intersect(const Ray& ray, const Capsule& capsule, float maxDistance, Hit& hit) {
    const float r2 = capsule.radius * capsule.radius;
    const float length2 = glm::dot(capsule.segment, capsule.segment);
    const Vector3 oc = ray.origin - capsule.start;
    // The capsule is the union of its body and its two end spheres; from outside, the first entry into
    // the union is the first entry into any of them.
    const float u = length2 > 0 ? std::clamp(glm::dot(oc, capsule.segment) / length2, 0.0f, 1.0f) : 0.0f;
    // Offset from the nearest point of the segment, so this one check covers body and both ends. A
    // zero-length segment keeps u at 0 and is tested as a sphere.
    const Vector3 fromAxis = oc - capsule.segment * u;
    if (glm::dot(fromAxis, fromAxis) < r2) return false;

    float best = kInfinity;
    Vector3 normal(0);
    if (length2 > 0) {
        const float length = std::sqrt(length2);
        const Vector3 axis = capsule.segment / length;
        const Vector3 dAcross = ray.direction - glm::dot(ray.direction, axis) * axis;
        const Vector3 oAcross = oc - glm::dot(oc, axis) * axis;
        const float a = glm::dot(dAcross, dAcross);
        // A ray almost parallel to the axis can't be divided by a; from outside it enters through
        // an end sphere.
        if (a > 1e-12f) {
            const float tClosest = -glm::dot(oAcross, dAcross) / a;
            const Vector3 nearest = oAcross + dAcross * tClosest;
            const float h = r2 - glm::dot(nearest, nearest);
            if (h >= 0) {
                // dAcross is shorter than unit length, so dividing by a restores distance along
                // the ray: h = 1 and a = 0.25 step back 2.
                const float t = tClosest - std::sqrt(h / a);
                const float along = glm::dot(oc + ray.direction * t, axis);
                // The cylinder solved here is endless; entries beyond either end of the segment
                // are left to the spheres.
                if (t >= 0 && t <= maxDistance && along >= 0 && along <= length) {
                    best = t;
                    normal = glm::normalize(oc + ray.direction * t - axis * along);
                }
            }
        }
    }
    const Vector3 ends[2] = {capsule.start, capsule.start + capsule.segment};
    for (const Vector3& end : ends) {
        float t;
        // Passing the best distance so far as the limit drops spheres entered later, and a tie
        // keeps the earlier normal.
        if (EnterSphere(ray, end, capsule.radius, std::min(best, maxDistance), t) && t < best) {
            best = t;
            normal = (ray.origin + ray.direction * t - end) / capsule.radius;
        }
    }
    if (best > maxDistance) return false;
    hit.distance = best;
    hit.normal = normal;
    return true;
}

}  // namespace Engine::RayShapes
