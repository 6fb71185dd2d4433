#pragma once
// The module's own access to the baked mesh and its crowd (Detour stays inside the .cpp files).
#include <span>

#include "engine/core/Math.h"

namespace Engine::NavigationInternal {

// Writes the corners of the path from `from` to `to` (the first corner is the start on the mesh).
// Returns how many were written; 0 when there is no mesh or an end is off it.
int FindCorners(const Vector3& from, const Vector3& to, int areaMask, std::span<Vector3> corners);
// Counts bakes and clears: what was made for one mesh is stale once this changes.
int MeshGeneration();

// A place in the crowd of the current mesh, which keeps its agents from walking through each other.
struct CrowdSlot {
    int index = -1;
    int generation = -1;  // the mesh the place belongs to
};
struct CrowdBody {
    float radius = 0.5f;
    float height = 2.f;
    float maxSpeed = 3.5f;
    int avoidance = 3;  // ObstacleAvoidanceType
};

// Joins the crowd at the mesh point nearest to `position`; false without a mesh or room.
bool CrowdJoin(CrowdSlot& slot, const Vector3& position, const CrowdBody& body);
void CrowdLeave(CrowdSlot& slot);
// True while the slot names a place in the crowd of the current mesh.
bool CrowdValid(const CrowdSlot& slot);
// Moves the whole crowd by its requested velocities; only the first call of a frame does.
void CrowdStepOnce(float dt);
// The velocity wanted for the next step; the crowd bends it around nearby agents and along walls.
void CrowdRequest(const CrowdSlot& slot, const Vector3& velocity, const CrowdBody& body);
Vector3 CrowdPosition(const CrowdSlot& slot);

}  // namespace Engine::NavigationInternal
