#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent. World values are derived when first
// read after a change and kept: a change marks the transform and everything below it, so a read of an
// unchanged one is a load.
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
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* Find(std::string_view path) const;  // "Child/Grandchild"
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { SetLocal(localPosition_, p); }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { SetLocal(localRotation_, glm::normalize(q)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { SetLocal(localScale_, s); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocal(localRotation_, Euler(e)); }

    const Vector3& position() const {
        if (stale_ & kPositionStale) CachePosition();
        return position_;
    }
    void SetPosition(const Vector3& p);
    const Quaternion& rotation() const {
        if (stale_ & kRotationStale) CacheRotation();
        return rotation_;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    const Vector3& lossyScale() const {
        if (stale_ & kScaleStale) CacheScale();
        return lossyScale_;
    }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // Changes whenever the world pose or scale may have changed (this transform's or an ancestor's local
    // values, or its parent): a reader that kept the count knows whether to read the pose again.
    uint64_t worldChanges() const { return worldChanges_; }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
    const glm::mat4& localToWorldMatrix() const {
        if (stale_ & kMatrixStale) CacheMatrix();
        return matrix_;
    }

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vec3::up);

private:
    friend class GameObject;
    enum : uint8_t { kPositionStale = 1, kRotationStale = 2, kScaleStale = 4, kMatrixStale = 8, kAllStale = 15 };

    template <class T>
    void SetLocal(T& value, const T& to) {
        if (value == to) return;
        value = to;
        WorldChanged();
    }
    // Marks the world values of this transform and every one below it for deriving again.
    void WorldChanged();
    void DetachFromParent();
    void CachePosition() const;
    void CacheRotation() const;
    void CacheScale() const;
    void CacheMatrix() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = kIdentity;
    Vector3 localScale_{1, 1, 1};
    // The world values, each derived from the parent's as it was computed before (bit for bit).
    mutable uint8_t stale_ = 0;
    mutable Vector3 position_{0, 0, 0};
    mutable Quaternion rotation_ = kIdentity;
    mutable Vector3 lossyScale_{1, 1, 1};
    mutable glm::mat4 matrix_{1.f};
    uint64_t worldChanges_ = 0;
};

}  // namespace Engine
