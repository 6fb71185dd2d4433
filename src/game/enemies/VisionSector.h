#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeQuery.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

// A guard's flat fan of vision rays, drawn as a fan mesh that narrows to nothing and opens again (the
// guard blinks). It sees the player while some ray reaches the player's collider before a wall.
// The mesh carries the fan and its edge band (game/feel/ConeMesh); a ConeLook beside it colours them.
// Live sectors are listed in Engine::LiveList<VisionSector>, for the cues that ask which one sees.
class VisionSector final : public Engine::Component {
    VELMORA_COMPONENT(VisionSector)
public:
    // Process-wide: the player counts the sectors that see it through these.
    static inline Engine::Event<> OnPlayerDetected{"VisionSector.OnPlayerDetected"};
    static inline Engine::Event<> OnPlayerUndetected{"VisionSector.OnPlayerUndetected"};

    // For the owning guard; the disable handling never raises them.
    Engine::Event<> InstanceOnPlayerDetected;
    Engine::Event<> InstanceOnPlayerUndetected;

    int EnvironmentLayer = 0;  // walls and obstacles: they end a ray
    int PlayerLayer = 0;
    float maxFov = 90;       // degrees, the full opening with the eyes open
    float viewDistance = 5;  // ray length, metres
    float resolution = 2;    // rays per degree
    float outlineLead = 0;   // seconds before the eyes open that the full fan shows as an outline
    Engine::Ref<Engine::MeshFilter> meshFilter;

    // Deactivates the sector's own object; the disable handling then runs.
    void Disable();

    float currentFov() const { return currentFov_; }
    bool playerSpotted() const { return playerSpotted_; }
    int playerRays() const { return playerRays_; }  // rays of this frame that reached the player
    bool isPlayerInSector() const { return isPlayerInSector_; }
    float blinkingCycleOffset() const { return blinkingCycleOffset_; }
    const Engine::Mesh& mesh() const { return mesh_; }
    // The directions of a fan `fov` degrees wide of count + 1 rays, left to right, about `forward` with
    // `right` to its right (unit length to float precision when those are).
    static void FanDirections(const Engine::Vector3& forward, const Engine::Vector3& right, float fov, int count,
                              std::span<Engine::Vector3> directions);
    Engine::Mesh& mesh() { return mesh_; }
    // Rays of the widest fan this sector draws (its full opening).
    size_t maxRays() const;
    // The end points of this frame's rays in the sector's space, left edge first; none while shut.
    std::span<const Engine::Vector3> rayEnds() const;
    // The fan shows only its outline: shut, about to open, and blind.
    bool showsOutline() const { return outline_; }
    // Seconds of game time until the eyes are next shut, and the span from opening to shut; both
    // infinite while the sector does not blink.
    float secondsToShut() const;
    float openSpan() const;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DoBlinking();
    void DoSector(float width, bool outline);
    bool OutlineDue() const;
    void ReserveLayouts();
    // The visible length of a fan ray from its first hit (the player never shortens it).
    float VisibleLength(const Engine::Vector3& origin, const Engine::Vector3& direction,
                        const Engine::ShapeQuery::FanHit& hit);
    // The drawn rays' unit directions in the sector's space, made again when the fan's width or count changes.
    std::span<const Engine::Vector3> LocalDirections(float width, int count);
    void SetLayout(size_t rays, bool outline);  // the triangle list, with the vertices already there

    float currentFov_ = 0;
    bool playerSpotted_ = false;
    int playerRays_ = 0;
    bool isPlayerInSector_ = false;
    float blinkingCycleOffset_ = 0;
    bool settingsReported_ = false;
    bool outline_ = false;
    float cyclePhase_ = 0, cyclePeriod_ = 0;  // of the last blink update; period 0: no cycle
    float openClose_ = 0, closed_ = 0;        // the eyes' stretches, as parts of the cycle
    size_t rays_ = 0;
    bool layoutOutline_ = false;  // the triangle list was built for an outline
    Engine::Mesh mesh_;
    std::vector<uint32_t> triangles_;  // the list of a fan too wide to share one
    std::vector<Engine::Vector3> localDirections_;
    float localWidth_ = -1;
    int localCount_ = 0;
    // The fan's rays, taken apart again only when it turns, changes width or reaches farther or nearer.
    Engine::ShapeQuery::FanRays fanRays_;
    Engine::Vector3 packedForward_{0}, packedRight_{0};
    float packedWidth_ = -1, packedReach_ = -1;
    int packedCount_ = 0;
};
