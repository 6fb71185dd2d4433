/*
 * Converts between Euler angles, quaternions and directions, and supplies the clamped
 * interpolation and stepping helpers that go with them. Degrees go in and come out, with radians
 * used only inside the calculations. The rotation helpers build on one another: RotateTowards
 * measures with Angle and turns with Slerp, while AngleAxis and LookRotation rely on SafeNormalize
 * to catch vectors with no direction.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), SafeNormalize(axis));
}

Quaternion Euler(const Vector3& d) {
    return AngleAxis(d.y, Vec3::up) * AngleAxis(d.x, Vec3::right) * AngleAxis(d.z, Vec3::forward);
}

// fmod keeps the sign, so -90 becomes 270. The last step snaps values just under a full turn to 0,
// as adding 360 to a tiny negative can round to 360 itself.
static float WrapDegrees(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 360.f - 1e-4f) a = 0;
    return a;
}

Vector3 ToEuler(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; forward column is m[2], up column is m[1].
    const float sx = -m[2][1];
    float x = std::asin(std::clamp(sx, -1.f, 1.f));
    float y, z;
    // Away from straight up or down, cos x is positive and cancels out of both atan2 calls. Past
    // about 89.2 degrees of pitch, y and z turn about nearly the same axis, so z is set to 0 and y
    // takes the whole turn.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = SafeNormalize(forward);
    if (f == Vec3::zero) return kIdentity;
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // forward is parallel to up: pick any right that is perpendicular.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vec3::up : Vec3::forward, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

// q and -q are the same rotation, hence the absolute dot. Differences below about 0.16 degrees
// read as 0, which makes RotateTowards land exactly on its target.
float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return d > 1.f - 1e-6f ? 0.f : glm::degrees(2.f * std::acos(d));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 0.f) return to;
    return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float Angle(const Vector3& a, const Vector3& b) {
    const float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (den < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / den, -1.f, 1.f)));
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    const Vector3 c = glm::cross(from, to);
    // About up, forward to right gives +90 and right to forward gives -90.
    return glm::dot(axis, c) < 0 ? -unsignedAngle : unsignedAngle;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len == 0.f) return target;
    return current + d / len * maxDistance;
}

Vector3 SafeNormalize(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3::zero;
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// floor brings negatives into range: Repeat(-30, 360) is 330. Rounding may still yield `length`
// itself.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.f, length); }
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::abs(t - length);
}
// Takes the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

}  // namespace Engine
