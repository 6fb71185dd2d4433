#include "game/enemies/VisionSector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeQuery.h"
#include "game/feel/ConeMesh.h"
#include "game/model/GlobalSettings.h"
#include "game/model/SavedUpgradeValue.h"
#include "game/state/GameChannels.h"
#include "game/utils/CustomMath.h"

using Engine::Vector3;

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kClosedFov = 0.1f;    // below this the eyes count as shut
constexpr int kMaxTriangles = 36000;  // ten rays per degree all round: more is a data error

// The bit of a layer; none for a layer outside 0..31 (reported at creation).
int BitOf(int layer) { return layer >= 0 && layer < Engine::kLayerCount ? Engine::LayerBit(layer) : 0; }

// Every sector's fan passes through the same scratch, which stays in cache from one sector to the next.
std::vector<Vector3>& FanScratch() {
    static std::vector<Vector3> directions;
    return directions;
}
std::vector<Engine::ShapeQuery::FanHit>& HitScratch() {
    static std::vector<Engine::ShapeQuery::FanHit> hits;
    return hits;
}
std::vector<Vector3>& EndScratch() {
    static std::vector<Vector3> ends;
    return ends;
}

}  // namespace

void VisionSector::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "EnvironmentLayer", EnvironmentLayer);
    Engine::Field(v, "PlayerLayer", PlayerLayer);
    Engine::Field(v, "maxFov", maxFov);
    Engine::Field(v, "viewDistance", viewDistance);
    Engine::Field(v, "meshFilter", meshFilter);
    Engine::Field(v, "resolution", resolution);
    Engine::Field(v, "outlineLead", outlineLead);
}

void VisionSector::Disable() { gameObject().SetActive(false); }

void VisionSector::Awake() {
    if (const GlobalSettings* settings = GameManagerChannels::Settings(); settings && settings->RandomizeBlinking)
        blinkingCycleOffset_ = Engine::Random::Range(0.0f, settings->BlinkingCycleTime);
    if (Engine::MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(&mesh_);
    ReserveLayouts();
    for (auto [name, value] : {std::pair{"maxFov", maxFov}, {"viewDistance", viewDistance}, {"resolution", resolution}})
        if (!(value >= 0) || !std::isfinite(value))
            Engine::Log::Error("VisionSector on '{}': {} {} must be a finite number of at least 0", gameObject().Path(),
                               name, value);
    for (auto [name, layer] : {std::pair{"EnvironmentLayer", EnvironmentLayer}, {"PlayerLayer", PlayerLayer}})
        if (BitOf(layer) == 0)
            Engine::Log::Error("VisionSector on '{}': {} {} is not a layer (0..31); its rays ignore it",
                               gameObject().Path(), name, layer);
}

size_t VisionSector::maxRays() const {
    const float wanted = maxFov * resolution;
    return (wanted >= 2 ? static_cast<size_t>(std::min(wanted, static_cast<float>(kMaxTriangles))) : 2) + 1;
}

void VisionSector::ReserveLayouts() {
    // The widest fan, open or as an outline: every fan this sector draws later fits the buffers grown
    // here, so blinking never allocates.
    const size_t rays = maxRays();
    FanScratch().reserve(rays);
    HitScratch().reserve(rays);
    EndScratch().reserve(rays);
    localDirections_.reserve(rays);
    fanRays_.Reserve(rays);
    Game::Feel::ConeMesh::PrepareTriangles(rays);
    const size_t vertexCount = Game::Feel::ConeMesh::VertexCount(rays);
    mesh_.WriteVertices(vertexCount);
    mesh_.WriteUVs(vertexCount);
    mesh_.SetColors(std::vector<Engine::Color>(vertexCount));  // painted by the cone's look
    if (rays > Game::Feel::ConeMesh::kSharedRays)
        for (const bool outline : {false, true}) SetLayout(rays, outline);  // grows the list of its own
    mesh_.Clear();
}

void VisionSector::OnDestroy() {
    if (Engine::MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(nullptr);  // the mesh goes with us
}

void VisionSector::Update() {
    DoBlinking();
    playerSpotted_ = false;
    playerRays_ = 0;
    outline_ = currentFov_ < kClosedFov && OutlineDue();
    DoSector(outline_ ? maxFov : currentFov_, outline_);
    if (playerSpotted_ && !isPlayerInSector_) {
        isPlayerInSector_ = true;
        OnPlayerDetected.Invoke();
        InstanceOnPlayerDetected.Invoke();
    } else if (!playerSpotted_ && isPlayerInSector_) {
        isPlayerInSector_ = false;
        OnPlayerUndetected.Invoke();
        InstanceOnPlayerUndetected.Invoke();
    }
}

void VisionSector::OnEnable() { Engine::LiveList<VisionSector>::Add(this); }

void VisionSector::OnDisable() {
    Engine::LiveList<VisionSector>::Remove(this);
    gameObject().SetActive(false);
    if (isPlayerInSector_) {
        isPlayerInSector_ = false;
        OnPlayerUndetected.Invoke();
    }
}

void VisionSector::DoBlinking() {
    const GlobalSettings* settings = GameManagerChannels::Settings();
    if (!settings) {
        if (!settingsReported_)
            Engine::Log::Error(
                "VisionSector on '{}': no game settings (no live GameManager with a GlobalSettings "
                "asset); the sector does not blink",
                gameObject().Path());
        settingsReported_ = true;
        return;
    }
    const float multiplier = Game::SavedUpgradeValue(*settings, MirkUpgradeTypes::Intimidation).value_or(0.0f);
    const float period = settings->BlinkingCycleTime * multiplier;
    if (!(period > 0)) return;  // no cycle to be in: the width stays as it is
    const float e = settings->OpenCloseEyesTime, c = settings->ClosedEyesDuration;
    const float a = std::fmod(Engine::Time::time() + blinkingCycleOffset_, period) / period;
    cyclePhase_ = a;
    cyclePeriod_ = period;
    openClose_ = e;
    closed_ = c;
    if (a >= 2 * e + c) return;  // open: the width stays at the last value of the opening
    float b = 0;
    if (a > e + c)
        b = (a - e - c) / e;
    else if (a < e)
        b = 1 - a / e;
    currentFov_ = maxFov * std::clamp(b, 0.0f, 1.0f);
}

float VisionSector::secondsToShut() const {
    if (!(cyclePeriod_ > 0)) return std::numeric_limits<float>::infinity();
    const float a = cyclePhase_, e = openClose_;
    return (a < e ? e - a : 1 - a + e) * cyclePeriod_;
}

float VisionSector::openSpan() const {
    if (!(cyclePeriod_ > 0)) return std::numeric_limits<float>::infinity();
    return (1 - closed_) * cyclePeriod_;
}

bool VisionSector::OutlineDue() const {
    const float a = cyclePhase_, e = openClose_, c = closed_;
    return outlineLead > 0 && cyclePeriod_ > 0 && a >= e && a < e + c && (e + c - a) * cyclePeriod_ <= outlineLead;
}

std::span<const Vector3> VisionSector::rayEnds() const {
    if (rays_ == 0) return {};
    return std::span<const Vector3>(mesh_.vertices()).subspan(1, rays_);
}

// An outline is cast blind: it shows where the fan will open, and sees nothing. The mesh is written
// only when the fan's shape changed: a shut fan or one that stays as it was costs it nothing.
void VisionSector::DoSector(float width, bool outline) {
    if (!(width >= kClosedFov)) {
        if (rays_ != 0) mesh_.Clear();
        rays_ = 0;
        return;
    }
    // At least two triangles; a width or resolution that is not a number gives the least.
    const float wanted = width * resolution;
    const int count = wanted >= 2 ? static_cast<int>(std::min(wanted, static_cast<float>(kMaxTriangles))) : 2;
    const size_t rays = static_cast<size_t>(count) + 1;
    const Engine::Transform& t = transform();
    const Vector3 origin = t.position(), forward = t.forward(), right = t.right();
    std::vector<Vector3>& directions = FanScratch();
    std::vector<Engine::ShapeQuery::FanHit>& hits = HitScratch();
    directions.resize(rays);
    hits.resize(rays);
    FanDirections(forward, right, width, count, directions);
    const int environment = BitOf(EnvironmentLayer);
    if (forward != packedForward_ || right != packedRight_ || width != packedWidth_ || count != packedCount_ ||
        viewDistance != packedReach_) {
        fanRays_.Pack(directions, viewDistance);
        packedForward_ = forward;
        packedRight_ = right;
        packedWidth_ = width;
        packedCount_ = count;
        packedReach_ = viewDistance;
    }
    Engine::ShapeQuery::RaycastFan(origin, fanRays_, hits, environment | (outline ? 0 : BitOf(PlayerLayer)));

    // The layout (all-zero UVs, the triangle list) changes only with the ray count and the outline.
    const size_t vertexCount = Game::Feel::ConeMesh::VertexCount(rays);
    const bool newLayout = rays != rays_ || outline != layoutOutline_ || mesh_.vertexCount() != vertexCount;
    const std::span<const Vector3> local = LocalDirections(width, count);
    std::vector<Vector3>& ends = EndScratch();
    ends.resize(rays);
    bool changed = newLayout;
    for (size_t i = 0; i < rays; ++i) {
        ends[i] = local[i] * VisibleLength(origin, directions[i], hits[i]);
        changed = changed || ends[i] != mesh_.vertices()[i + 1];
    }
    rays_ = rays;
    if (!changed) return;
    const std::span<Vector3> vertices = mesh_.WriteVertices(vertexCount);
    vertices[0] = Vector3(0);
    std::copy(ends.begin(), ends.end(), vertices.begin() + 1);
    Game::Feel::ConeMesh::BuildEdges(vertices, rays);
    if (!newLayout) return;
    layoutOutline_ = outline;
    const auto uvs = mesh_.WriteUVs(vertexCount);
    std::fill(uvs.begin(), uvs.end(), Engine::Vector2(0));
    SetLayout(rays, outline);
}

void VisionSector::SetLayout(size_t rays, bool outline) {
    if (rays <= Game::Feel::ConeMesh::kSharedRays) {
        mesh_.SetTriangles(Game::Feel::ConeMesh::SharedTriangles(rays, outline));
        return;
    }
    Game::Feel::ConeMesh::Triangles(rays, outline, triangles_);
    mesh_.SetTriangles(triangles_);
}

std::span<const Vector3> VisionSector::LocalDirections(float width, int count) {
    if (width != localWidth_ || count != localCount_) {
        localWidth_ = width;
        localCount_ = count;
        localDirections_.resize(static_cast<size_t>(count) + 1);
        const float step = width / static_cast<float>(count);
        float phi = width / 2;
        for (Vector3& direction : localDirections_) {
            direction = CustomMath::GetHorizontalVectorFromAngle((phi + 180) * kDegToRad);
            phi -= step;
        }
    }
    return localDirections_;
}

void VisionSector::FanDirections(const Vector3& forward, const Vector3& right, float fov, int count,
                                 std::span<Vector3> directions) {
    // The ray at angle -phi turns from the sector's forward towards its right; the turn is carried from
    // ray to ray in double precision, which keeps it exact to float precision without a sine per ray.
    const double step = static_cast<double>(fov / static_cast<float>(count)) * kDegToRad;
    double c = std::cos(-fov / 2 * kDegToRad), s = std::sin(-fov / 2 * kDegToRad);
    const double stepCos = std::cos(step), stepSin = std::sin(step);
    for (Vector3& direction : directions.first(static_cast<size_t>(count) + 1)) {
        direction = forward * static_cast<float>(c) + right * static_cast<float>(s);
        const double turned = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = turned;
    }
}

float VisionSector::VisibleLength(const Vector3& origin, const Vector3& direction,
                                  const Engine::ShapeQuery::FanHit& hit) {
    if (!hit.collider) return viewDistance;
    if (hit.collider->gameObject().layer() == EnvironmentLayer) return hit.distance;
    playerSpotted_ = true;
    ++playerRays_;
    const float seen = hit.distance;
    // The player never shortens the drawn fan: it runs on to the next wall.
    Engine::RaycastHit wall;
    if (Engine::ShapeQuery::Raycast(origin + direction * seen, direction, wall, viewDistance - seen,
                                    BitOf(EnvironmentLayer)))
        return seen + wall.distance;
    return viewDistance;
}
