// Baking with Recast (one tile for the whole level) and queries with Detour.
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Assets.h"
#include "engine/data/Layers.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Engine {
namespace NavigationInternal {
dtNavMesh* DetourMesh();  // for the crowd; null without a mesh
}
namespace {

// Size of the query's node pool; a search that uses it up ends with the best partial path found so
// far.
constexpr int kMaxSearchNodes = 2048;
// A longer corridor is cut off here: FindCorners then leads only as far as the last polygon kept,
// and PathExists answers false.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxVertsPerPoly = 6;
constexpr float kEndpointReach[3] = {2.f, 4.f, 2.f};  // how far off the mesh a path may start or end
// The most ground cells one bake may cover: 300 x 300 m at 0.1 m cells, a few seconds and about half a
// gigabyte. Memory and time grow with the cell count, and Recast's grid size is an int.
constexpr double kMaxBakeCells = 3000.0 * 3000.0;
constexpr float kMinCell = 0.001f;  // metres
constexpr float kMaxAgentCells = 4096;

// One deleter serves all the Recast and Detour types, as overloading picks the free function that
// matches the pointer.
struct NavMeshFree {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, NavMeshFree>;

// The query keeps a raw pointer to the mesh, so the two are set together and the query is released
// first.
struct State {
    Owned<dtNavMesh> mesh;
    Owned<dtNavMeshQuery> query;
    int generation = 0;
    bool hooked = false;
};
// Made on first use and never deleted, so it can still be reached while other statics are
// destroyed at exit.
State& S() {
    static State* s = new State;
    return *s;
}

// The baked mesh belongs to the run's scenes; the generation keeps counting so crowd slots of the
// old mesh stay invalid.
const ClassState kClassState{[] { NavMesh::Clear(); }};

struct Geometry {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<unsigned char> areas;  // per triangle
};

// Unknown names are skipped without a word here; Validate is what reports them. The scene-loaded
// handler gets here before Validate has run.
int MaskOf(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names)
        if (const int layer = Layers::NameToLayer(name); layer >= 0) mask |= LayerBit(layer);
    return mask;
}

// Covers all loaded scenes, not just the active one, so a bake after an additive load includes the
// earlier scenes too. An object whose layer is in both lists counts as walkable.
Geometry CollectGeometry(const NavigationSettings& settings) {
    const int walkable = MaskOf(settings.walkableLayers), obstacle = MaskOf(settings.obstacleLayers);
    Geometry g;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& go : scene->objects()) {
            if (!go->activeInHierarchy() || go->IsDestroying()) continue;
            const int bit = LayerBit(go->layer());
            const bool walk = walkable & bit, block = obstacle & bit;
            if (!walk && !block) continue;
            for (auto& c : go->components()) {
                auto* collider = dynamic_cast<Collider*>(c.get());
                // A collider attached to a rigidbody may move after the bake, and a trigger blocks
                // nothing, so neither may shape the mesh.
                if (!collider || !collider->isActiveAndEnabled() || collider->isTrigger() ||
                    collider->attachedRigidbody() || !collider->Problem().empty())
                    continue;
                // The buffers are shared by all colliders, and the resize below fills only the new
                // entries. With 10 triangles present and 12 added, areas 10 to 21 get this
                // object's value and the first ten keep theirs.
                collider->AppendTriangles(g.vertices, g.indices);
                // Obstacles are solid but never walked on; walkable tops are chosen by slope later.
                g.areas.resize(g.indices.size() / 3, walk ? RC_WALKABLE_AREA : RC_NULL_AREA);
            }
        }
    return g;
}

// Returns an empty string on success and otherwise the reason for the failure; out is assigned
// only on success. The areas in g are changed on the way.
std::string Build(const NavigationSettings& s, Geometry& g, Owned<dtNavMesh>& out) {
    if (g.indices.empty()) return "no static collider lies on the walkable or obstacle layers";
    // Reads the vertices as one run of floats, which needs Vector3 to be exactly three packed
    // floats. The check above makes sure there is a first element.
    const float* verts = &g.vertices[0].x;
    const int nv = static_cast<int>(g.vertices.size()), nt = static_cast<int>(g.indices.size() / 3);

    // Walkable geometry keeps its area only where it is flat enough.
    std::vector<unsigned char> slopeOk(nt, 0);
    // Marked in a separate array because Recast judges slope alone and would make the flat top of
    // an obstacle walkable. The loop below keeps a triangle only if both its layer and its slope
    // allow it.
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, s.agentSlope, verts, nv, g.indices.data(), nt, slopeOk.data());
    for (int i = 0; i < nt; ++i)
        g.areas[i] = g.areas[i] == RC_WALKABLE_AREA && slopeOk[i] ? RC_WALKABLE_AREA : RC_NULL_AREA;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so the agent is never taken for smaller or
    // more agile than it is. At 0.3 m cell height, 2 m of height becomes 7 cells and 0.4 m of
    // climb becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Edges of at most 12 m, in cells: 48 at a cell size of 0.25 m.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells, so their real size follows the cell size. At 0.25 m, isolated regions under
    // 64 cells (4 square metres) are dropped, and those under 400 (25 square metres) are merged
    // into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // room above the highest top
    // Counted in doubles before rcCalcGridSize converts to int, where a huge level would overflow.
    // A level of 100 x 50 m at 0.25 m cells gives 400 x 200, or 80,000 cells.
    const double width = double(cfg.bmax[0]) - cfg.bmin[0], depth = double(cfg.bmax[2]) - cfg.bmin[2];
    const double across = std::ceil(width / cfg.cs), deep = std::ceil(depth / cfg.cs);
    if (!(across * deep <= kMaxBakeCells))  // also catches non-finite bounds
        return fmt::format(
            "the level is {:.0f} x {:.0f} m, {:.0f} x {:.0f} cells of {} m: a bake may use at most {:.0f} cells", width,
            depth, across, deep, cfg.cs, kMaxBakeCells);
    // Recast rounds to the nearest cell, so a level 0.1 m wide at 0.25 m cells comes out 0 wide
    // and is refused below.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width < 1 || cfg.height < 1)  // Recast would rasterize into an empty grid
        return fmt::format("the level is {:.0f} x {:.0f} m, less than a cell of {} m across", width, depth, cfg.cs);

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fmt::format("the level ({} x {} cells) is too large for the cell size {}", cfg.width, cfg.height,
                           cfg.cs);
    if (!rcRasterizeTriangles(&ctx, verts, nv, g.indices.data(), g.areas.data(), nt, *solid, cfg.walkableClimb))
        return "rasterizing the level failed";
    // This filter can make a span walkable again when its top is within climbing reach of a
    // walkable one beneath it. It runs first so that the ledge and headroom filters also judge
    // those spans.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    Owned<rcContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh> polys(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Each step reads what the one before produced, and || stops at the first failure. Eroding by
    // the agent's radius lets its centre go right up to the mesh edge without the body touching a
    // wall. The 0 is the border size, as there are no neighbouring tiles.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return "building the mesh from the level failed";
    // Tested here because dtCreateNavMeshData refuses an empty mesh as well, and its message would
    // blame the vertex count.
    if (polys->npolys == 0)
        return "no walkable area is left (every top is too steep, too low or too narrow for the agent)";

    // Detour filters by flags, so the area number becomes a bit that the areaMask of a query can
    // select. A polygon with flags of 0 would never be found.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->areas[i] = kWalkableArea;
        polys->flags[i] = 1u << kWalkableArea;
    }
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    // The polygon vertices are whole cells counted from bmin, so Detour needs the bounds and both
    // cell sizes to turn them back into world positions.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return "the mesh has too many vertices for one tile";
    Owned<dtNavMesh> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. After a failure it is
    // still ours and has to be freed here.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return "the navigation library refused the baked data";
    }
    out = std::move(mesh);
    return {};
}

// Polygon flags are 16 bits wide, so higher mask bits are dropped: -1 becomes 0xffff and accepts
// any flagged polygon, while 0 matches none.
dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

void NavigationSettings::Reflect(FieldVisitor& v) {
    Field(v, "agentRadius", agentRadius);
    Field(v, "agentHeight", agentHeight);
    Field(v, "agentClimb", agentClimb);
    Field(v, "agentSlope", agentSlope);
    Field(v, "cellSize", cellSize);
    Field(v, "cellHeight", cellHeight);
    Field(v, "walkableLayers", walkableLayers);
    Field(v, "obstacleLayers", obstacleLayers);
}

// Returns the first problem found, or an empty string. Tests such as !(value > 0) are written in
// the negative so that NaN fails them too.
std::string NavigationSettings::Validate() const {
    const std::pair<const char*, float> positive[] = {
        {"agentRadius", agentRadius}, {"agentHeight", agentHeight}, {"cellSize", cellSize}, {"cellHeight", cellHeight}};
    for (auto& [name, value] : positive)
        if (!(value > 0)) return fmt::format("field '{}': {} must be positive", name, value);
    if (!(agentClimb >= 0)) return fmt::format("field 'agentClimb': {} must not be negative", agentClimb);
    // The bake counts the agent in whole cells (ints in Recast, span heights below 8192).
    for (auto& [name, value] : {std::pair{"cellSize", cellSize}, std::pair{"cellHeight", cellHeight}})
        if (value < kMinCell)
            return fmt::format("field '{}': {} m is finer than the {} m a cell may be", name, value, kMinCell);
    // Divides by the cell sizes, so it must come after the checks that they are positive. An agent
    // 5 m high at 0.001 m cells would need 5000 cells and is refused; 2 m needs 2000 and passes.
    const std::tuple<const char*, float, float> inCells[] = {{"agentRadius", agentRadius, cellSize},
                                                             {"agentHeight", agentHeight, cellHeight},
                                                             {"agentClimb", agentClimb, cellHeight}};
    for (auto& [name, value, cell] : inCells)
        if (!(value / cell <= kMaxAgentCells))
            return fmt::format("field '{}': {} m is more than {} cells of {} m", name, value, kMaxAgentCells, cell);
    if (!(agentSlope >= 0 && agentSlope < 90))
        return fmt::format("field 'agentSlope': {} must lie in 0..90 degrees", agentSlope);
    for (auto* list : {&walkableLayers, &obstacleLayers})
        for (const std::string& name : *list)
            if (Layers::NameToLayer(name) < 0)
                return fmt::format("field '{}': {}", list == &walkableLayers ? "walkableLayers" : "obstacleLayers",
                                   Layers::NoLayerNamed("'" + name + "'"));
    return {};
}

// The old mesh goes first, so a failed bake leaves no mesh at all rather than an outdated one.
bool NavMesh::Bake(const NavigationSettings& settings) {
    Clear();
    std::string error = settings.Validate();
    Owned<dtNavMesh> mesh;
    if (error.empty()) {
        Geometry geometry = CollectGeometry(settings);
        error = Build(settings, geometry, mesh);
    }
    const std::string& scene = SceneManager::GetActiveScene().name();
    if (!error.empty()) {
        // Named by its file too: a broken value in it is the likeliest cause.
        Log::Error("{}: navmesh bake of scene '{}': {}", Assets::DisplayName("scenes/" + scene + ".json"), scene,
                   error);
        return false;
    }
    // Built on the local mesh before anything is published. Moving the owner later does not move
    // the mesh itself, so the query's pointer stays good.
    Owned<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
        Log::Error("navmesh bake of scene '{}': the path search could not be set up", scene);
        return false;
    }
    S().mesh = std::move(mesh);
    S().query = std::move(query);
    // Clear has already counted once, so a successful bake adds two: from 4, 5 stands for no mesh
    // and 6 for the new one. The crowd rebuilds itself when it sees the number change.
    ++S().generation;
    return true;
}

// Without a settings asset the defaults are baked.
bool NavMesh::Bake() {
    auto* settings = AssetDatabase::Load<NavigationSettings>("settings/navigation");
    return settings ? Bake(*settings) : Bake(NavigationSettings{});
}

// The generation rises even when there was nothing to release.
void NavMesh::Clear() {
    S().query.reset();
    S().mesh.reset();
    ++S().generation;
}

bool NavMesh::HasData() { return S().query != nullptr; }

// On failure hit keeps the source position and otherwise default values. A negative or NaN
// distance finds nothing.
bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    hit.position = source;
    if (!S().query || !(maxDistance >= 0)) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon in the box still counts as success in Detour, with a ref of 0, hence the
    // second test.
    if (dtStatusFailed(S().query->findNearestPoly(&source.x, extents, &filter, &ref, nearest)) || !ref) return false;
    const Vector3 point(nearest[0], nearest[1], nearest[2]);
    const float distance = glm::length(point - source);
    // The search box reaches farther at its corners than maxDistance. With a limit of 1, a point
    // 0.9 away along both x and z lies in the box but is about 1.27 away.
    if (distance > maxDistance) return false;
    hit = {point, distance, true};
    return true;
}

// Grows the list to full size as a buffer, then trims it to the corners found. A partial path also
// returns true, so use PathExists to learn whether the target can be reached.
bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners, int areaMask) {
    corners.resize(NavMeshAgent::kMaxCorners);
    corners.resize(static_cast<size_t>(NavigationInternal::FindCorners(from, to, areaMask, corners)));
    return !corners.empty();
}

bool NavMesh::PathExists(const Vector3& from, const Vector3& to, int areaMask) {
    dtNavMeshQuery* q = S().query.get();
    if (!q) return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(q->findNearestPoly(&from.x, kEndpointReach, &filter, &startRef, start)) || !startRef)
        return false;
    if (dtStatusFailed(q->findNearestPoly(&to.x, kEndpointReach, &filter, &endRef, end)) || !endRef) return false;
    // Polygons are convex, so two points on the same one are joined by a straight line.
    if (startRef == endRef) return true;
    dtPolyRef path[kMaxPathPolys];
    int pathCount = 0;
    // An unreachable target is no failure to findPath, which returns the way to the nearest
    // polygon it reached. Only the comparison of the last polygon with endRef tells the two apart.
    const dtStatus status = q->findPath(startRef, endRef, start, end, &filter, path, &pathCount, kMaxPathPolys);
    // A path cut short by the buffer still proves nothing about the far end.
    return dtStatusSucceed(status) && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL) && pathCount > 0 &&
           path[pathCount - 1] == endRef;
}

int NavigationInternal::MeshGeneration() { return S().generation; }

dtNavMesh* NavigationInternal::DetourMesh() { return S().query ? S().mesh.get() : nullptr; }

// Writes at most corners.size() points and returns how many; 0 means no mesh, no room, or an end
// too far from the mesh.
int NavigationInternal::FindCorners(const Vector3& from, const Vector3& to, int areaMask, std::span<Vector3> corners) {
    dtNavMeshQuery* q = S().query.get();
    if (!q || corners.empty()) return 0;
    const dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(q->findNearestPoly(&from.x, kEndpointReach, &filter, &startRef, start)) || !startRef) return 0;
    if (dtStatusFailed(q->findNearestPoly(&to.x, kEndpointReach, &filter, &endRef, end)) || !endRef) return 0;
    dtPolyRef path[kMaxPathPolys];
    int pathCount = 0;
    if (dtStatusFailed(q->findPath(startRef, endRef, start, end, &filter, path, &pathCount, kMaxPathPolys)) ||
        !pathCount)
        return 0;
    // Pulls the end onto the last polygon reached, so the corners stop there instead of heading
    // for a point the corridor does not contain.
    if (path[pathCount - 1] != endRef) q->closestPointOnPoly(path[pathCount - 1], end, end, nullptr);  // partial path
    float straight[3 * NavMeshAgent::kMaxCorners];
    int count = 0;
    // Bounded by the local buffer as well as the caller's span. When there are more corners than
    // fit, Detour still reports success and gives the ones nearest the start.
    const int maxCorners = std::min<int>(static_cast<int>(corners.size()), NavMeshAgent::kMaxCorners);
    if (dtStatusFailed(
            q->findStraightPath(start, end, path, pathCount, straight, nullptr, nullptr, &count, maxCorners)))
        return 0;
    for (int i = 0; i < count; ++i) corners[i] = Vector3(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
    return count;
}

void RegisterNavigationTypes() {
    TypeRegistry::RegisterComponent<NavMeshAgent>();
    TypeRegistry::RegisterAsset<NavigationSettings>();
    // Repeated calls must not add the handler twice, or each scene load would bake twice.
    if (S().hooked) return;
    S().hooked = true;
    static const char tag = 0;
    // Scenes without walkable or obstacle geometry (menus, loaders) simply have no navmesh; only a
    // scene that has geometry and still yields no walkable area is worth an error.
    SceneManager::sceneLoaded.Add(nullptr, &tag, [](Scene&, LoadSceneMode) {
        auto* settings = AssetDatabase::Load<NavigationSettings>("settings/navigation");
        const NavigationSettings fallback;
        // Gathered only to see whether there is any; Bake collects it again. Clearing drops a mesh
        // left from an earlier scene.
        if (CollectGeometry(settings ? *settings : fallback).indices.empty()) {
            NavMesh::Clear();
            return;
        }
        NavMesh::Bake();
    });
}

}  // namespace Engine
