/*
 * Stores an object's pose relative to its parent and derives the world pose when asked, so moving
 * a parent moves its whole subtree without touching the children. Local setters write the fields
 * directly, while world setters first convert through the parent. The tree is linked by raw
 * pointers that own nothing, and the destructor unlinks both directions.
 */
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent. World values are derived on demand.
class Transform final : public Object {
public:
    // The owner is kept by address, so it must stay in place for as long as this transform is
    // used.
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return *gameObject_; }
    std::string TraceName() const override;

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // This is the live list: reparenting or destroying a child during a walk changes it, so copy
    // it first in that case.
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    // An index past the end throws std::out_of_range.
    Transform* GetChild(size_t i) const { return children_.at(i); }
    Transform* Find(std::string_view path) const;  // "Child/Grandchild"
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    // The inverse and rotation formulas expect unit length, so the input is normalized here.
    void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    // Angles are computed from the quaternion, so they may differ from those last set while
    // describing the same rotation.
    Vector3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Euler(e); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Rotation alone is applied, so length is kept and neither position nor scale has an effect.
    // Use TransformPoint for places.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
    glm::mat4 localToWorldMatrix() const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vec3::up);

private:
    friend class GameObject;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    // The order here is the sibling order; SetParent appends at the end.
    std::vector<Transform*> children_;
    // For a root, the local values are also the world values.
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = kIdentity;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace Engine
