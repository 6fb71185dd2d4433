#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Rigidbody;
namespace PhysicsInternal {
struct ColliderSlot;
class World;
}  // namespace PhysicsInternal

// A collision shape on an object; it takes tag and layer from its object. Non-trigger colliders on an
// object with a Rigidbody move with that body; all others are static (or follow their transform).
//
// Triggers: a pair of colliders, one a trigger and at least one on an object with a Rigidbody, gets
// OnTriggerEnter once when they begin to overlap and OnTriggerExit once when they stop, delivered after
// the physics step to every component of both objects (enabled or not; objects that are inactive get
// nothing). Disabling a collider, or deactivating its object, while it is inside a trigger ends the
// pair: OnTriggerExit follows at the next step. A destroyed collider ends its pairs without a call.
// Layers the collision matrix keeps apart never trigger.
class Collider : public Component {
public:
    ~Collider() override;
    void Reflect(FieldVisitor& v) override;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The Rigidbody on the same object, if any.
    Rigidbody* attachedRigidbody() const;
    // Point of this collider nearest to `point`, in world space (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // Appends this collider's surface as world-space triangles (navmesh bakes, debug drawing).
    virtual void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const = 0;
    // Empty when the shape's values are usable, else what is wrong with them.
    virtual std::string Problem() const = 0;

    PhysicsInternal::ColliderSlot* slot() const { return slot_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShapeChanged();
    // World matrix of the collider's centre (object pose, centre offset, object scale).
    glm::mat4 CenterMatrix() const;

private:
    friend class PhysicsInternal::World;
    Vector3 center_{0, 0, 0};
    bool isTrigger_ = false;
    PhysicsInternal::ColliderSlot* slot_ = nullptr;
    PhysicsInternal::ColliderSlot* parked_ = nullptr;  // kept by the world while switched off
};

class BoxCollider final : public Collider {
    VELMORA_COMPONENT(BoxCollider)
public:
    void Reflect(FieldVisitor& v) override;
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    std::string Problem() const override;

private:
    Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
    VELMORA_COMPONENT(SphereCollider)
public:
    void Reflect(FieldVisitor& v) override;
    float radius() const { return radius_; }
    void SetRadius(float r);
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    std::string Problem() const override;

private:
    float radius_ = 0.5f;
};

// Axis of a capsule: 0 = x, 1 = y, 2 = z.
class CapsuleCollider final : public Collider {
    VELMORA_COMPONENT(CapsuleCollider)
public:
    void Reflect(FieldVisitor& v) override;
    float radius() const { return radius_; }
    void SetRadius(float r);
    // End to end, caps included; a height below twice the radius makes a sphere.
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    std::string Problem() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

// A static triangle mesh in the object's local space (level geometry).
class MeshCollider final : public Collider {
    VELMORA_COMPONENT(MeshCollider)
public:
    void Reflect(FieldVisitor& v) override;
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    std::string Problem() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine
