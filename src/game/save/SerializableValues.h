/*
 * Gives glm's vectors and quaternions counterparts with plain float members. They convert
 * implicitly both ways, component by component, so code can assign engine values to a record and
 * read them back without explicit casts.
 */
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Game::Core {

// Plain records that let engine vectors and rotations be stored in serializable records.
struct SerializableVector2 {
    float X = 0, Y = 0;

    SerializableVector2() = default;
    SerializableVector2(float x, float y) : X(x), Y(y) {}
    SerializableVector2(const glm::vec2& v) : X(v.x), Y(v.y) {}
    operator glm::vec2() const { return {X, Y}; }
    // Compares exactly, without tolerance: results of different calculations may differ in the
    // last bit, and a NaN component makes a value unequal to itself.
    bool operator==(const SerializableVector2&) const = default;
    std::string ToString() const;  // "[X, Y]"
};

struct SerializableVector3 {
    float X = 0, Y = 0, Z = 0;

    SerializableVector3() = default;
    SerializableVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    SerializableVector3(const glm::vec3& v) : X(v.x), Y(v.y), Z(v.z) {}
    operator glm::vec3() const { return {X, Y, Z}; }
    bool operator==(const SerializableVector3&) const = default;
    std::string ToString() const;  // "[X, Y, Z]"
};

struct SerializableQuaternion {
    // A default value is all zeros, which is not the identity rotation (0, 0, 0, 1).
    float X = 0, Y = 0, Z = 0, W = 0;

    SerializableQuaternion() = default;
    SerializableQuaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    SerializableQuaternion(const glm::quat& q) : X(q.x), Y(q.y), Z(q.z), W(q.w) {}
    operator glm::quat() const;
    // Compares components, not rotations: q and -q turn alike yet are unequal.
    bool operator==(const SerializableQuaternion&) const = default;
    std::string ToString() const;  // "[X, Y, Z, W]"
};

}  // namespace Game::Core
