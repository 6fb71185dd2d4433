#pragma once
// The module's side door into the world that owns the Bullet objects (BulletWorld.h), free of Bullet types.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace Engine {
class Collider;
class Rigidbody;
class CharacterJoint;
}  // namespace Engine

namespace Engine::PhysicsInternal {

// Removing keeps the component's slot, shape and Bullet objects for the next Add; Forget frees them
// (the component is going away).
void Add(Collider& c);
void Remove(Collider& c);
void Forget(Collider& c);
void Changed(Collider& c);  // shape, centre or trigger flag changed
void Add(Rigidbody& rb);
void Remove(Rigidbody& rb);
void Forget(Rigidbody& rb);
void Changed(Rigidbody& rb);  // kinematic flag, mass, constraints...
void Add(CharacterJoint& j);
void Remove(CharacterJoint& j);

// Nearest point of a registered collider's shape, in world space; `point` itself when it is inside.
Vector3 ClosestPoint(const Collider& c, const Vector3& point,
                     float searchRadius = std::numeric_limits<float>::infinity());

// The registered colliders in registration order, and a counter that changes whenever that list or a
// collider's shape, centre or trigger flag changes, or SyncTransforms runs: the exact ray casts rebuild
// their shapes from these.
size_t ColliderCount();
Collider& ColliderAt(size_t i);
uint64_t ColliderVersion();

}  // namespace Engine::PhysicsInternal
