// The guards' vision per frame: N sectors (90°, 2 rays per degree, 5 m) in a 40 x 40 m walled level with
// 60 box obstacles and the player's capsule. Measured in one run on one scene: the sectors' whole update
// (blink, rays, fan mesh), a scalar brute-force reference of the same rays, and the general ray test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshFilter.h"
#include "game/enemies/VisionSector.h"
#include "game/flow/GameManager.h"
#include "game/model/GlobalSettings.h"
#include "game/model/MirkUpgradeSettings.h"
#include "game/utils/CustomMath.h"
#include "support/AllocationCounter.h"

using namespace Engine;

namespace {

constexpr int kWallLayer = 8, kPlayerLayer = 9;
constexpr float kRayHeight = 1, kPlayerRadius = 0.4f;
constexpr float kDegToRad = 0.017453292f;
// Late in the opening stretch of the 3 s blink: the fans are 89.5° wide (180 rays), and the clock then
// stands still so every frame casts the same fans.
constexpr double kFrozenTime = 2.095;

// An obstacle as the reference sees it: a rectangle in the ground plane.
struct Rect {
    Vector2 lo, hi;
};

struct RayTotals {
    long long rays = 0, playerRays = 0;
    double visibleLength = 0;
};

class VisionLevel {
public:
    explicit VisionLevel(int guards) {
        static const std::string dataDir = [] {
            std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
            return std::string(mkdtemp(pattern.data()));
        }();
        Application::SetPersistentDataPath(dataDir);
        Time::SetClock(clock_);
        SceneManager::Reset();
        upgrades_.UpgradeSettings = {{MirkUpgradeTypes::Intimidation, {{0, 1}}}};
        settings_.MirkUpgradeSettings = &upgrades_;
        settings_.RandomizeBlinking = false;
        {
            CreationBatch batch;
            GameObject::Create("GameManager")->AddComponent<GameManager>()->SetSettings(&settings_);
        }

        std::mt19937 random(12345);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        for (float side : {-20.25f, 20.25f}) {
            AddBox({side, 0}, {0.5f, 41});
            AddBox({0, side}, {41, 0.5f});
        }
        for (int i = 0; i < 60; ++i) AddBox({uniform(-18, 18), uniform(-18, 18)}, {uniform(1, 3), uniform(1, 3)});
        const Vector2 firstGuard(0, -3);  // from the player: one guard always has the player in front of it
        do player_ = {uniform(-10, 10), uniform(-10, 10)};
        while (Blocked(player_, kPlayerRadius) || Blocked(player_ + firstGuard, 0.3f));
        auto* playerObject = GameObject::Create("Player");
        playerObject->SetLayer(kPlayerLayer);
        playerObject->transform().SetPosition({player_.x, 1, player_.y});
        playerCollider_ = playerObject->AddComponent<CapsuleCollider>();
        playerCollider_->SetRadius(kPlayerRadius);
        playerCollider_->SetHeight(2);

        for (int i = 0; i < guards; ++i) {
            Vector2 at;
            float yaw;
            if (i == 0) {
                at = player_ + firstGuard;
                yaw = 0;
            } else {
                do at = {uniform(-19.5f, 19.5f), uniform(-19.5f, 19.5f)};
                while (Blocked(at, 0.3f) || glm::length(at - player_) < kPlayerRadius + 0.2f);
                yaw = uniform(0, 360);
            }
            AddSector(at, yaw);
        }
        Time::Reset();
        while (clock_->Now() < kFrozenTime) {
            clock_->Set(std::min(kFrozenTime, clock_->Now() + 0.25));
            Runtime::Frame();
        }
    }
    ~VisionLevel() { SceneManager::Reset(); }

    // The player steps back and forth by a millimetre, so the query structure follows a moving collider.
    void Frame() {
        wobble_ = -wobble_;
        playerCollider_->transform().SetPosition({player_.x + wobble_, 1, player_.y});
        Runtime::Frame();
    }

    // What the sectors saw this frame: the visible length of each ray, read back from the fan meshes.
    RayTotals SectorTotals() const {
        RayTotals totals;
        for (const VisionSector* s : sectors_) {
            totals.playerRays += s->playerRays();
            const auto ends = s->rayEnds();
            if (ends.empty()) continue;
            const int count = static_cast<int>(ends.size()) - 1;
            totals.rays += count + 1 + s->playerRays();
            const float step = s->currentFov() / static_cast<float>(count);
            float phi = s->currentFov() / 2;
            for (int i = 0; i <= count; ++i) {
                const Vector3 unit = CustomMath::GetHorizontalVectorFromAngle((phi + 180) * kDegToRad);
                totals.visibleLength += glm::length(ends[static_cast<size_t>(i)]) / glm::length(unit);
                phi -= step;
            }
        }
        return totals;
    }

    // Every ray of every sector against every obstacle (a 2D slab test) and the player (a circle), scalar.
    RayTotals Reference() const {
        RayTotals totals;
        const Vector2 player(player_.x + wobble_, player_.y);
        for (size_t g = 0; g < sectors_.size(); ++g) {
            const VisionSector& s = *sectors_[g];
            if (s.currentFov() < 0.1f) continue;
            const int count = static_cast<int>(std::max(s.currentFov() * s.resolution, 2.0f));
            const float step = s.currentFov() / static_cast<float>(count);
            float phi = s.currentFov() / 2;
            for (int i = 0; i <= count; ++i) {
                const float heading = (yaws_[g] - phi) * kDegToRad;
                const Vector2 d(std::sin(heading), std::cos(heading));
                const Vector2 inverse(1 / d.x, 1 / d.y);
                float wall = s.viewDistance;
                for (const Rect& r : rects_) wall = SlabEntry(r, origins_[g], inverse, wall);
                const float toPlayer = CircleEntry(player, origins_[g], d, s.viewDistance);
                ++totals.rays;
                if (toPlayer < wall) {
                    ++totals.playerRays;
                    ++totals.rays;
                }
                totals.visibleLength += wall;
                phi -= step;
            }
        }
        return totals;
    }

    // The same rays through the general ray test, as the sectors would cast them with it.
    RayTotals GeneralRayTest() const {
        RayTotals totals;
        const int environment = LayerBit(kWallLayer), both = environment | LayerBit(kPlayerLayer);
        RaycastHit hit;
        for (const VisionSector* s : sectors_) {
            if (s->currentFov() < 0.1f) continue;
            const Transform& t = s->transform();
            const Vector3 origin = t.position(), forward = t.forward(), right = t.right();
            const int count = static_cast<int>(std::max(s->currentFov() * s->resolution, 2.0f));
            const float step = s->currentFov() / static_cast<float>(count);
            float phi = s->currentFov() / 2;
            for (int i = 0; i <= count; ++i, phi -= step) {
                const float a = -phi * kDegToRad;
                const Vector3 d = forward * std::cos(a) + right * std::sin(a);
                ++totals.rays;
                if (!Physics::Raycast(origin, d, hit, s->viewDistance, both)) {
                    totals.visibleLength += s->viewDistance;
                    continue;
                }
                if (hit.collider->gameObject().layer() == kWallLayer) {
                    totals.visibleLength += hit.distance;
                    continue;
                }
                ++totals.playerRays;
                ++totals.rays;
                const float seen = hit.distance;
                totals.visibleLength += Physics::Raycast(hit.point, d, hit, s->viewDistance - seen, environment)
                                            ? seen + hit.distance
                                            : s->viewDistance;
            }
        }
        return totals;
    }

private:
    void AddBox(Vector2 center, Vector2 size) {
        auto* go = GameObject::Create("Obstacle");
        go->SetLayer(kWallLayer);
        go->transform().SetPosition({center.x, 1, center.y});
        go->AddComponent<BoxCollider>()->SetSize({size.x, 2, size.y});
        rects_.push_back({center - size * 0.5f, center + size * 0.5f});
    }

    void AddSector(Vector2 at, float yaw) {
        CreationBatch batch;
        auto* guard = GameObject::Create("Guard");
        guard->transform().SetPosition({at.x, 0, at.y});
        guard->transform().SetEulerAngles({0, yaw, 0});
        auto* object = GameObject::Create("Sector", &guard->transform());
        object->transform().SetLocalPosition({0, kRayHeight, 0});
        auto* sector = object->AddComponent<VisionSector>();
        sector->EnvironmentLayer = kWallLayer;
        sector->PlayerLayer = kPlayerLayer;
        sector->meshFilter = object->AddComponent<MeshFilter>();
        sectors_.push_back(sector);
        origins_.push_back(at);
        yaws_.push_back(yaw);
    }

    bool Blocked(Vector2 p, float clearance) const {
        for (const Rect& r : rects_)
            if (p.x > r.lo.x - clearance && p.x < r.hi.x + clearance && p.y > r.lo.y - clearance &&
                p.y < r.hi.y + clearance)
                return true;
        return false;
    }

    // The nearer of `limit` and the ray's entry into the rectangle (rays starting inside do not count).
    static float SlabEntry(const Rect& r, Vector2 origin, Vector2 inverse, float limit) {
        float enter = -1e30f, exit = 1e30f;
        for (int k = 0; k < 2; ++k) {
            const float t0 = (r.lo[k] - origin[k]) * inverse[k], t1 = (r.hi[k] - origin[k]) * inverse[k];
            enter = std::max(enter, std::min(t0, t1));
            exit = std::min(exit, std::max(t0, t1));
        }
        return enter <= exit && enter >= 0 && enter < limit ? enter : limit;
    }

    static float CircleEntry(Vector2 center, Vector2 origin, Vector2 d, float limit) {
        const Vector2 oc = origin - center;
        const float along = glm::dot(oc, d);
        const Vector2 across = oc - along * d;
        const float h = kPlayerRadius * kPlayerRadius - glm::dot(across, across);
        if (h < 0) return 1e30f;
        const float t = -along - std::sqrt(h);
        return t >= 0 && t <= limit ? t : 1e30f;
    }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    ::MirkUpgradeSettings upgrades_;
    GlobalSettings settings_;
    std::vector<Rect> rects_;
    Vector2 player_;
    float wobble_ = 0.001f;
    CapsuleCollider* playerCollider_ = nullptr;
    std::vector<VisionSector*> sectors_;
    std::vector<Vector2> origins_;
    std::vector<float> yaws_;
};

bool Agree(const RayTotals& a, const RayTotals& b) {
    return a.rays == b.rays && a.playerRays == b.playerRays &&
           std::fabs(a.visibleLength - b.visibleLength) <= 1e-5 * std::max(1.0, b.visibleLength);
}

std::string Describe(const char* what, const RayTotals& a, const RayTotals& b) {
    return std::string(what) + ": " + std::to_string(a.rays) + " rays, " + std::to_string(a.playerRays) +
           " on the player, visible " + std::to_string(a.visibleLength) + " m; reference " + std::to_string(b.rays) +
           ", " + std::to_string(b.playerRays) + ", " + std::to_string(b.visibleLength) + " m";
}

using Seconds = std::chrono::duration<double>;
Seconds Elapsed(std::chrono::steady_clock::time_point since) { return std::chrono::steady_clock::now() - since; }

void BM_VisionSectors(benchmark::State& state) {
    VisionLevel level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i) level.Frame();  // buffers grow to their steady size
    double sectorSeconds = 0, referenceSeconds = 0;
    long long rays = 0, referenceRays = 0, playerRays = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        level.Frame();
        const double frame = Elapsed(start).count();
        allocations += Bench::AllocationCount() - before;
        start = std::chrono::steady_clock::now();
        const RayTotals reference = level.Reference();
        referenceSeconds += Elapsed(start).count();
        sectorSeconds += frame;
        state.SetIterationTime(frame);

        const RayTotals seen = level.SectorTotals();
        if (!Agree(seen, reference)) {
            state.SkipWithError(Describe("the sectors and the reference disagree", seen, reference).c_str());
            return;
        }
        rays += seen.rays;
        referenceRays += reference.rays;
        playerRays += seen.playerRays;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ms/frame"] = 1e3 * sectorSeconds / frames;
    state.counters["rays/s"] = static_cast<double>(rays) / sectorSeconds;
    state.counters["ref ms/frame"] = 1e3 * referenceSeconds / frames;
    state.counters["ref rays/s"] = static_cast<double>(referenceRays) / referenceSeconds;
    state.counters["x ref"] = referenceSeconds / sectorSeconds;
    state.counters["rays/frame"] = static_cast<double>(rays) / frames;
    state.counters["player rays/frame"] = static_cast<double>(playerRays) / frames;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_VisionSectors)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// For scale: the sectors' rays through the general ray test, and how often it disagrees with the reference.
void BM_GeneralRayTest(benchmark::State& state) {
    VisionLevel level(static_cast<int>(state.range(0)));
    level.Frame();
    Physics::SyncTransforms();
    const RayTotals reference = level.Reference();
    RayTotals general;
    for (auto _ : state) general = level.GeneralRayTest();
    const double frames = static_cast<double>(state.iterations());
    state.counters["rays/s"] =
        benchmark::Counter(static_cast<double>(general.rays) * frames, benchmark::Counter::kIsRate);
    state.counters["player rays vs ref"] = static_cast<double>(general.playerRays - reference.playerRays);
    state.counters["visible m vs ref"] = general.visibleLength - reference.visibleLength;
}
BENCHMARK(BM_GeneralRayTest)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
