#pragma once
// The value types a tween can drive, packed into four floats so one record serves them all.
#include <array>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/TweenFunction.h"

namespace Engine {

using TweenValue = std::array<float, 4>;

template <class T>
using TweenSetter = TweenFunction<void(const T&)>;
template <class T>
using TweenGetter = TweenFunction<T()>;

// The alternative's index is the value kind; quaternions interpolate on the sphere, the rest linearly.
using AnyTweenSetter = std::variant<std::monostate, TweenSetter<float>, TweenSetter<Vector2>, TweenSetter<Vector3>,
                                    TweenSetter<Quaternion>, TweenSetter<Color>>;
using AnyTweenGetter = std::variant<std::monostate, TweenGetter<float>, TweenGetter<Vector2>, TweenGetter<Vector3>,
                                    TweenGetter<Quaternion>, TweenGetter<Color>>;

inline TweenValue PackTween(float v) { return {v, 0, 0, 0}; }
inline TweenValue PackTween(const Vector2& v) { return {v.x, v.y, 0, 0}; }
inline TweenValue PackTween(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
inline TweenValue PackTween(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline TweenValue PackTween(const Color& c) { return {c.r, c.g, c.b, c.a}; }

template <class T>
T UnpackTween(const TweenValue& v);
template <>
inline float UnpackTween<float>(const TweenValue& v) {
    return v[0];
}
template <>
inline Vector2 UnpackTween<Vector2>(const TweenValue& v) {
    return {v[0], v[1]};
}
template <>
inline Vector3 UnpackTween<Vector3>(const TweenValue& v) {
    return {v[0], v[1], v[2]};
}
template <>
inline Quaternion UnpackTween<Quaternion>(const TweenValue& v) {
    return Quaternion(v[3], v[0], v[1], v[2]);
}
template <>
inline Color UnpackTween<Color>(const TweenValue& v) {
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace Engine
