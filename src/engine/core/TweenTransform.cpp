#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace Engine {
namespace {
// The accessors are template arguments, so each callback holds one pointer and fits the callback's
// own storage: starting a transform tween allocates nothing.
template <class T, auto Get, auto Set>
Tween TransformTween(Transform& t, const T& to, float duration) {
    Transform* target = &t;
    return Tweens::To<T>([target] { return (target->*Get)(); }, [target](const T& v) { (target->*Set)(v); }, to,
                         duration)
        .SetTarget(target);
}

Tween EulerTween(Transform& t, const Vector3& degrees, float duration, bool local) {
    Transform* target = &t;
    return Tweens::To<Vector3>(
               [target, local] { return ToEuler(local ? target->localRotation() : target->rotation()); },
               [target, local](const Vector3& e) {
                   if (local)
                       target->SetLocalRotation(Euler(e));
                   else
                       target->SetRotation(Euler(e));
               },
               degrees, duration)
        .SetTarget(target);
}
}  // namespace

Tween Tweens::Move(Transform& t, const Vector3& to, float duration) {
    return TransformTween<Vector3, &Transform::position, &Transform::SetPosition>(t, to, duration);
}

Tween Tweens::Rotate(Transform& t, const Quaternion& to, float duration) {
    return TransformTween<Quaternion, &Transform::rotation, &Transform::SetRotation>(t, to, duration);
}

Tween Tweens::RotateLocal(Transform& t, const Quaternion& to, float duration) {
    return TransformTween<Quaternion, &Transform::localRotation, &Transform::SetLocalRotation>(t, to, duration);
}

// Shortest: a quaternion tween, so relative turns compose with the start rotation.
// Angles: the Euler angles themselves move, so a 720 degree spin plays as two turns.
Tween Tweens::Rotate(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return mode == RotateMode::Shortest ? Rotate(t, Euler(eulerDegrees), duration)
                                        : EulerTween(t, eulerDegrees, duration, false);
}

Tween Tweens::RotateLocal(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return mode == RotateMode::Shortest ? RotateLocal(t, Euler(eulerDegrees), duration)
                                        : EulerTween(t, eulerDegrees, duration, true);
}

Tween Tweens::Scale(Transform& t, const Vector3& to, float duration) {
    return TransformTween<Vector3, &Transform::localScale, &Transform::SetLocalScale>(t, to, duration);
}

Tween Tweens::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

}  // namespace Engine
