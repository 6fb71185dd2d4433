/*
 * Colliders hold only the values that describe their shape and hand the rest to the physics world.
 * Enabling registers a collider, disabling removes it, and each setter stores its value and then
 * reports the change, so the world learns of it after the new value is in place. Setters accept
 * what they are given; Problem() judges the values separately. For triangle output, every shape
 * starts from the same centre matrix: box, sphere and capsule scale a unit cube by their extents,
 * while a mesh transforms its own vertices.
 */
#include "engine/physics/Collider.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {
// Appends a unit-cube-like box spanned by the matrix (corners at ±0.5 in local space).
void AppendBox(const glm::mat4& m, std::vector<Vector3>& vertices, std::vector<int>& indices) {
    // Taken before the corners go in, so the indices stay right when the lists already hold other
    // geometry.
    const int base = static_cast<int>(vertices.size());
    // Bits 0, 1 and 2 of i choose the +0.5 side on x, y and z: corner 5 is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        vertices.push_back(Vector3(m * glm::vec4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1)));
    // Two triangles per face, in the order -z, +z, -y, +y, -x, +x, wound counter-clockwise seen
    // from outside. The numbers depend on the corner order above.
    static constexpr int kFaces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    for (int f : kFaces) indices.push_back(base + f);
}

std::string Negative(const char* what, float value) { return fmt::format("{} {} must not be negative", what, value); }
}  // namespace

Collider::~Collider() {
    // A collider destroyed while switched off may still have a parked slot, which points back to
    // it.
    if (parked_) PhysicsInternal::Forget(*this);
}

void Collider::Reflect(FieldVisitor& v) {
    Field(v, "center", center_);
    Field(v, "isTrigger", isTrigger_);
}

void Collider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    // A Rigidbody that holds no slot in the physics world counts as none.
    return rb && rb->slot() ? rb : nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const { return PhysicsInternal::ClosestPoint(*this, point); }

void Collider::OnEnable() { PhysicsInternal::Add(*this); }
void Collider::OnDisable() { PhysicsInternal::Remove(*this); }
void Collider::ShapeChanged() { PhysicsInternal::Changed(*this); }

// The offset is applied before the object's matrix, so it turns and scales with the object: centre
// x = 1 under a scale of 2 lies 2 units away.
glm::mat4 Collider::CenterMatrix() const { return glm::translate(transform().localToWorldMatrix(), center_); }

// ---- box ----
void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "size", size_);
}
void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}
std::string BoxCollider::Problem() const {
    // Zero is accepted, which gives a flat box.
    if (size_.x < 0 || size_.y < 0 || size_.z < 0)
        return fmt::format("size ({}, {}, {}) must not be negative", size_.x, size_.y, size_.z);
    return {};
}
void BoxCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    AppendBox(glm::scale(CenterMatrix(), size_), vertices, indices);
}

// ---- sphere ----
void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "radius", radius_);
}
void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
std::string SphereCollider::Problem() const { return radius_ < 0 ? Negative("radius", radius_) : std::string(); }
// Walls and props only need their footprint for the navmesh: the bounding box serves.
void SphereCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    AppendBox(glm::scale(CenterMatrix(), Vector3(2 * radius_)), vertices, indices);
}

// ---- capsule ----
void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "radius", radius_);
    Field(v, "height", height_);
    Field(v, "direction", direction_);
}
void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}
std::string CapsuleCollider::Problem() const {
    // Only the first problem found is reported.
    if (radius_ < 0) return Negative("radius", radius_);
    if (height_ < 0) return Negative("height", height_);
    if (direction_ < 0 || direction_ > 2) return fmt::format("direction {} must be 0 (x), 1 (y) or 2 (z)", direction_);
    return {};
}
void CapsuleCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    Vector3 extent(2 * radius_);
    // The caps are part of the height, so the long axis never gets shorter than the diameter.
    // Radius 0.5, height 2, direction 1 gives (1, 2, 1); height 0.5 gives (1, 1, 1). The direction
    // must be 0 to 2 here, since it picks the component.
    extent[direction_] = std::max(height_, 2 * radius_);
    AppendBox(glm::scale(CenterMatrix(), extent), vertices, indices);
}

// ---- mesh ----
void MeshCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "vertices", vertices_);
    Field(v, "indices", indices_);
}
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    // Both lists are replaced before the one notification, so new indices are never announced with
    // old vertices.
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}
std::string MeshCollider::Problem() const {
    if (indices_.empty() || indices_.size() % 3 != 0)
        return fmt::format("{} indices do not make whole triangles", indices_.size());
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // 3 vertices, 0 to 2 pass.
    for (size_t i = 0; i < indices_.size(); ++i)
        if (indices_[i] < 0 || static_cast<size_t>(indices_[i]) >= vertices_.size())
            return fmt::format("index {} at {} names no vertex (there are {})", indices_[i], i, vertices_.size());
    return {};
}
void MeshCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    // Mesh indices count from 0, so they are shifted past the vertices already in the list: with 8
    // there, index 2 becomes 10.
    const int base = static_cast<int>(vertices.size());
    const glm::mat4 m = CenterMatrix();
    for (const Vector3& v : vertices_) vertices.push_back(Vector3(m * glm::vec4(v, 1)));
    for (int i : indices_) indices.push_back(base + i);
}

}  // namespace Engine
