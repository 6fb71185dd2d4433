#pragma once
// The navigation mesh: baked from static level geometry, queried for paths and nearest points.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace Engine {

class Scene;

inline constexpr int kAllAreas = -1;
inline constexpr int kWalkableArea = 0;  // area 0: its mask bit is 1

// Agent size and the layers the bake reads; loaded from assets/settings/navigation.json.
class NavigationSettings final : public Asset {
    VELMORA_ASSET(NavigationSettings)
public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;

    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentClimb = 0.4f;   // highest step walked up
    float agentSlope = 45.f;   // steepest walkable slope, degrees
    float cellSize = 0.1f;     // grid resolution across the ground
    float cellHeight = 0.05f;  // and upwards
    // Tops of static colliders on these layers are walked on; colliders on obstacle layers only block.
    std::vector<std::string> walkableLayers{"Default", "Ground"};
    std::vector<std::string> obstacleLayers{"Obstacle"};
};

struct NavMeshHit {
    Vector3 position{0, 0, 0};  // the nearest point; the source point when none was found
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
};

class NavMesh {
public:
    // Bakes from the static colliders (no Rigidbody) of every loaded scene. On failure (no walkable
    // area, bad settings) the error is logged, the mesh is left empty and false is returned.
    static bool Bake(const NavigationSettings& settings);
    static bool Bake();  // with the settings asset "settings/navigation"
    static void Clear();
    static bool HasData();

    // The point of the mesh nearest to `source` within `maxDistance` on the areas in `areaMask`.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask = kAllAreas);
    // Corners of the shortest path; false (and no corners) when either end is off the mesh.
    // When the target cannot be reached, the path ends at the reachable point nearest to it.
    static bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners,
                              int areaMask = kAllAreas);
    // True when the mesh points nearest to both ends (each within 2 m across and 4 m up or down) are
    // joined by a path on the mesh; false without a mesh, off it, or when the path ends short of `to`.
    static bool PathExists(const Vector3& from, const Vector3& to, int areaMask = kAllAreas);
};

// Registers the navigation types and bakes the navmesh whenever a scene has loaded.
void RegisterNavigationTypes();

}  // namespace Engine
