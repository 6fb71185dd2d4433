/*
 * Keeps transforms in a tree and derives world position, rotation, scale and matrix from the local
 * values. Setters that take world values convert them through the parent into local ones; a
 * changed local value marks the whole subtree stale, and the next read refills just the cache it
 * needs. Relinking has to mark the subtree too, because the same local values then give a
 * different world pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

// Children outlive their parent here: they become roots with unchanged local values, so their
// world values must be derived again.
Transform::~Transform() {
    DetachFromParent();
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->WorldChanged();
        child->gameObject_->RefreshActiveInHierarchy();
    }
}

void Transform::WorldChanged() {
    // Every transform below is marked, even a stale one: a child may have been derived through the
    // parents' local values while a parent stayed stale.
    stale_ = kAllStale;
    ++worldChanges_;
    for (Transform* child : children_) child->WorldChanged();
}

void Transform::CachePosition() const {
    // TransformPoint climbs through local values and reads no cache, so the parent can stay stale
    // after this.
    position_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    stale_ &= ~kPositionStale;
}

void Transform::CacheRotation() const {
    rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    stale_ &= ~kRotationStale;
}

void Transform::CacheScale() const {
    // Multiplies axis by axis and ignores rotation, so it can differ from the matrix: under a
    // parent scaled (2, 1, 1), a child turned 90 degrees about z still reads (2, 1, 1), though its
    // y axis is the stretched one.
    lossyScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    stale_ &= ~kScaleStale;
}

void Transform::CacheMatrix() const {
    const glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(glm::mat4(1.f), localScale_);
    matrix_ = parent_ ? parent_->localToWorldMatrix() * m : m;
    stale_ &= ~kMatrixStale;
}

std::string Transform::TraceName() const { return gameObject_->name(); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // A subtree is destroyed newest first, so the child is looked for from the back: found at once
    // there, a wide parent's teardown stays linear.
    const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    // A reverse iterator's base() is one element further on, so next(it).base() is the child
    // itself. Erasing keeps the order of the siblings.
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    const bool wasActive = gameObject_->activeInHierarchy();
    // Copied before the links change; read later, these would be derived from the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    WorldChanged();
    // A subtree belongs to its root's scene: a load that replaces its old scene must not reach it.
    if (parent_ && &parent_->gameObject().scene() != &gameObject_->scene())
        MoveToScene(*gameObject_, parent_->gameObject().scene());
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Dividing by the parent's scale undoes it: world scale 2 under a parent scale of 4
        // becomes 0.5 locally. An axis the parent flattens to 0 gets 0 instead of a division by
        // zero.
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vec3::one;
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    gameObject_->HierarchyActivationChanged(wasActive);
}

// An empty path returns this transform. Among children of the same name the first wins and there
// is no backtracking: "A/B" fails if only the second A has a B.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject_->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
    SetLocal(localRotation_, glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint from the root down, then position, rotation and scale in that order:
    // with position 1 and scale 2, 5 becomes (5 - 1) / 2 = 2. An axis of scale 0 gives 0.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0, localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
            localScale_.z != 0 ? unrotated.z / localScale_.z : 0};
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is turned but not scaled, so its length is in world units.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion q = Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    const Vector3 dir = worldTarget - position();
    // Compares the squared length, so a target within about 1e-6 units, which gives no usable
    // direction, leaves the rotation alone.
    if (glm::dot(dir, dir) > 1e-12f) SetRotation(LookRotation(dir, up));
}

}  // namespace Engine
