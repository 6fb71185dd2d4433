#pragma once
// The module's own access to the baked mesh (Detour stays inside NavMesh.cpp).
#include <span>

#include "engine/core/Math.h"

namespace Engine::NavigationInternal {

// Writes the corners of the path from `from` to `to` (the first corner is the start on the mesh).
// Returns how many were written; 0 when there is no mesh or an end is off it.
int FindCorners(const Vector3& from, const Vector3& to, int areaMask, std::span<Vector3> corners);

}  // namespace Engine::NavigationInternal
