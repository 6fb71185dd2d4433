// The guards' vision per frame: N sectors (90°, 2 rays per degree, 5 m) in a 40 x 40 m walled level with
// 60 box obstacles and the player's capsule. Measured in one run on one scene: the sectors' whole update
// (blink, rays, fan mesh) and its ray queries alone, against two brute-force references of the same rays,
// every ray against every obstacle, one scalar and one vectorised (eight obstacles per test where AVX2 is
// there, else two times four), each ray's answer checked; and the general ray test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayPackets.h"
#include "engine/physics/ShapeQuery.h"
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

// A sector's ray as the references cast it, in the ground plane.
struct FlatRay {
    Vector2 origin, direction, inverse;
    float length;
};

// Per ray the visible length (to the first wall, or the full length), per sector the rays that reached
// the player before a wall, and the rays cast (those of the fans and the ones cast on past the player).
struct RayAnswers {
    std::vector<float> visible;
    std::vector<int> playerRays;
    long long rays = 0;
};

// Eight obstacles side by side, bounds as structure of arrays.
using Float8 = float __attribute__((vector_size(32)));
using Int8 = int __attribute__((vector_size(32)));
struct alignas(32) RectBlock {  // 32 bytes apart also where the baseline build aligns vectors to 16
    Float8 loX, loZ, hiX, hiZ;
};

// The nearest entry of each ray into any of the blocks' rectangles, or its length: per block one slab test
// of the ray against eight rectangles, the nearest entry so far kept lane by lane. Built for AVX2 and for
// the SSE2 baseline; the loader picks the one the processor runs.
[[gnu::target_clones("avx2", "default")]] void NearestWalls(std::span<const RectBlock> blocks,
                                                            std::span<const FlatRay> rays, float* nearest) {
    for (size_t r = 0; r < rays.size(); ++r) {
        const FlatRay& ray = rays[r];
        const Float8 ox = Float8{} + ray.origin.x, oz = Float8{} + ray.origin.y;
        const Float8 ix = Float8{} + ray.inverse.x, iz = Float8{} + ray.inverse.y;
        Float8 best = Float8{} + ray.length;
        for (const RectBlock& b : blocks) {
            const Float8 x0 = (b.loX - ox) * ix, x1 = (b.hiX - ox) * ix;
            const Float8 z0 = (b.loZ - oz) * iz, z1 = (b.hiZ - oz) * iz;
            const Float8 nearX = x1 < x0 ? x1 : x0, farX = x1 < x0 ? x0 : x1;
            const Float8 nearZ = z1 < z0 ? z1 : z0, farZ = z1 < z0 ? z0 : z1;
            const Float8 enter = nearZ > nearX ? nearZ : nearX, exit = farZ < farX ? farZ : farX;
            best = (enter <= exit) & (enter >= 0) & (enter < best) ? enter : best;
        }
        Float8 folded = __builtin_shuffle(best, Int8{4, 5, 6, 7, 0, 1, 2, 3});
        best = folded < best ? folded : best;
        folded = __builtin_shuffle(best, Int8{2, 3, 0, 1, 6, 7, 4, 5});
        best = folded < best ? folded : best;
        nearest[r] = std::min(best[0], best[1]);
    }
}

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
        BuildReferenceRays();
    }
    ~VisionLevel() { SceneManager::Reset(); }

    // The player steps back and forth by a millimetre, so the query structure follows a moving collider.
    void Frame() {
        wobble_ = -wobble_;
        playerCollider_->transform().SetPosition({player_.x + wobble_, 1, player_.y});
        Runtime::Frame();
    }

    // What the sectors saw this frame: the visible length of each ray, read back from the fan meshes.
    void SectorAnswers(RayAnswers& answers) const {
        answers.visible.clear();
        answers.playerRays.clear();
        answers.rays = 0;
        for (const VisionSector* s : sectors_) {
            answers.playerRays.push_back(s->playerRays());
            const auto ends = s->rayEnds();
            if (ends.empty()) continue;
            const int count = static_cast<int>(ends.size()) - 1;
            answers.rays += count + 1 + s->playerRays();
            const float step = s->currentFov() / static_cast<float>(count);
            float phi = s->currentFov() / 2;
            for (int i = 0; i <= count; ++i) {
                const Vector3 unit = CustomMath::GetHorizontalVectorFromAngle((phi + 180) * kDegToRad);
                answers.visible.push_back(glm::length(ends[static_cast<size_t>(i)]) / glm::length(unit));
                phi -= step;
            }
        }
    }

    // Every ray of every sector against every obstacle (a 2D slab test) and the player (a circle), scalar.
    void ScalarReference(RayAnswers& answers) const {
        for (size_t r = 0; r < rays_.size(); ++r) {
            const FlatRay& ray = rays_[r];
            float wall = ray.length;
            for (const Rect& rect : rects_) wall = SlabEntry(rect, ray.origin, ray.inverse, wall);
            answers.visible[r] = wall;
        }
        CountPlayerRays(answers);
    }

    // The same, eight obstacles at a time.
    void VectorReference(RayAnswers& answers) const {
        NearestWalls(blocks_, rays_, answers.visible.data());
        CountPlayerRays(answers);
    }

    // The vectorised reference over each fan's own boxes only: those whose rectangles meet the square its
    // rays can reach, as the shape query's grid prunes them. The floor for the shape query's rays.
    void PrunedVectorReference(RayAnswers& answers) const {
        size_t r = 0;
        for (size_t f = 0; f < fans_.size(); ++f) {
            const Fan& fan = fans_[f];
            const std::span<const RectBlock> blocks =
                std::span(fanBlocks_).subspan(fanBlockStart_[f], fanBlockStart_[f + 1] - fanBlockStart_[f]);
            NearestWalls(blocks, std::span(rays_).subspan(r, fan.count), answers.visible.data() + r);
            r += fan.count;
        }
        CountPlayerRays(answers);
    }

    // Answers sized for the references to fill.
    RayAnswers ReferenceAnswers() const {
        RayAnswers answers;
        answers.visible.resize(rays_.size());
        answers.playerRays.resize(sectors_.size());
        return answers;
    }

    // The sectors' rays alone, cast as the sectors cast them (one fan query per sector, a ray on past the
    // player where it is seen), for the time of the ray queries apart from the rest of the update. Kept:
    // each fan's rays are the ones taken apart once, as a sector keeps them while its fan stays; else they
    // are taken apart at every cast, as for fans that turn or change width every frame.
    void SectorRays(RayAnswers& answers, std::vector<ShapeQuery::FanHit>& hits, bool kept = true) const {
        const int environment = LayerBit(kWallLayer), both = environment | LayerBit(kPlayerLayer);
        std::fill(answers.playerRays.begin(), answers.playerRays.end(), 0);
        answers.rays = static_cast<long long>(rays_.size());
        RaycastHit wall;
        size_t r = 0;
        for (size_t f = 0; f < fans_.size(); ++f) {
            const Fan& fan = fans_[f];
            const std::span<const Vector3> directions = std::span(fanDirections_).subspan(fan.first, fan.count);
            if (kept)
                ShapeQuery::RaycastFan(fan.origin, fanRays_[f], hits, both);
            else
                ShapeQuery::RaycastFan(fan.origin, directions, hits, fan.length, both);
            for (size_t i = 0; i < fan.count; ++i, ++r) {
                const ShapeQuery::FanHit& hit = hits[i];
                float& visible = answers.visible[r];
                visible = hit.collider ? hit.distance : fan.length;
                if (!hit.collider || hit.collider->gameObject().layer() == kWallLayer) continue;
                ++answers.playerRays[fan.sector];
                ++answers.rays;
                visible = ShapeQuery::Raycast(fan.origin + directions[i] * hit.distance, directions[i], wall,
                                              fan.length - hit.distance, environment)
                              ? hit.distance + wall.distance
                              : fan.length;
            }
        }
    }

    size_t longestFan() const {
        size_t longest = 0;
        for (const Fan& fan : fans_) longest = std::max(longest, fan.count);
        return longest;
    }

    // The same rays through the general ray test, as the sectors would cast them with it.
    void GeneralRayTest(RayAnswers& answers) const {
        const int environment = LayerBit(kWallLayer), both = environment | LayerBit(kPlayerLayer);
        RaycastHit hit;
        std::fill(answers.playerRays.begin(), answers.playerRays.end(), 0);
        answers.rays = static_cast<long long>(rays_.size());
        for (size_t r = 0; r < rays_.size(); ++r) {
            const FlatRay& ray = rays_[r];
            const Vector3 origin(ray.origin.x, kRayHeight, ray.origin.y), d(ray.direction.x, 0, ray.direction.y);
            float& visible = answers.visible[r];
            visible = ray.length;
            if (!Physics::Raycast(origin, d, hit, ray.length, both)) continue;
            if (hit.collider->gameObject().layer() == kWallLayer) {
                visible = hit.distance;
                continue;
            }
            ++answers.playerRays[sectorOf_[r]];
            ++answers.rays;
            const float seen = hit.distance;
            if (Physics::Raycast(hit.point, d, hit, ray.length - seen, environment)) visible = seen + hit.distance;
        }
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
    }

    // The fans stand still from here on: each ray as its sector cast it (and kept packed, as the sector
    // keeps it), and the obstacles eight to a block (the last block filled up with repeats, which change
    // no answer).
    void BuildReferenceRays() {
        for (size_t g = 0; g < sectors_.size(); ++g) {
            const VisionSector& s = *sectors_[g];
            if (s.rayEnds().empty()) continue;  // eyes shut
            const int count = static_cast<int>(s.rayEnds().size()) - 1;
            fans_.push_back({s.transform().position(), s.viewDistance, fanDirections_.size(),
                             static_cast<size_t>(count) + 1, static_cast<uint32_t>(g)});
            fanDirections_.resize(fanDirections_.size() + fans_.back().count);
            VisionSector::FanDirections(s.transform().forward(), s.transform().right(), s.currentFov(), count,
                                        std::span(fanDirections_).subspan(fans_.back().first));
        }
        fanRays_.resize(fans_.size());
        for (size_t f = 0; f < fans_.size(); ++f)
            fanRays_[f].Pack(std::span(fanDirections_).subspan(fans_[f].first, fans_[f].count), fans_[f].length);
        for (const Fan& fan : fans_)
            for (const Vector3& direction : std::span(fanDirections_).subspan(fan.first, fan.count)) {
                const Vector2 d(direction.x, direction.z);
                rays_.push_back({origins_[fan.sector], d, Vector2(1 / d.x, 1 / d.y), fan.length});
                sectorOf_.push_back(fan.sector);
            }
        std::vector<const Rect*> all;
        for (const Rect& rect : rects_) all.push_back(&rect);
        PackBlocks(all, blocks_);
        fanBlockStart_.push_back(0);
        for (const Fan& fan : fans_) {
            const Vector2 origin = origins_[fan.sector];
            std::vector<const Rect*> near;
            for (const Rect& rect : rects_)
                if (rect.hi.x >= origin.x - fan.length && rect.lo.x <= origin.x + fan.length &&
                    rect.hi.y >= origin.y - fan.length && rect.lo.y <= origin.y + fan.length)
                    near.push_back(&rect);
            PackBlocks(near, fanBlocks_);
            fanBlockStart_.push_back(fanBlocks_.size());
        }
    }

    // Appends the rectangles eight to a block (the last block filled up with repeats, which change no answer).
    static void PackBlocks(const std::vector<const Rect*>& rects, std::vector<RectBlock>& blocks) {
        if (rects.empty()) return;
        const size_t first = blocks.size();
        blocks.resize(first + (rects.size() + 7) / 8);
        for (size_t i = 0; i < 8 * (blocks.size() - first); ++i) {
            const Rect& r = *rects[std::min(i, rects.size() - 1)];
            RectBlock& b = blocks[first + i / 8];
            b.loX[i % 8] = r.lo.x;
            b.loZ[i % 8] = r.lo.y;
            b.hiX[i % 8] = r.hi.x;
            b.hiZ[i % 8] = r.hi.y;
        }
    }

    // Which rays reach the player's circle before their wall, and every ray cast.
    void CountPlayerRays(RayAnswers& answers) const {
        const Vector2 player(player_.x + wobble_, player_.y);
        std::fill(answers.playerRays.begin(), answers.playerRays.end(), 0);
        answers.rays = static_cast<long long>(rays_.size());
        for (size_t r = 0; r < rays_.size(); ++r) {
            const FlatRay& ray = rays_[r];
            if (CircleEntry(player, ray.origin, ray.direction, ray.length) < answers.visible[r]) {
                ++answers.playerRays[sectorOf_[r]];
                ++answers.rays;
            }
        }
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
    // A sector's fan as it stands still: its rays are fanDirections_[first, first + count).
    struct Fan {
        Vector3 origin;
        float length;
        size_t first, count;
        uint32_t sector;
    };
    std::vector<Fan> fans_;
    std::vector<ShapeQuery::FanRays> fanRays_;  // per fan, for the casts that keep them
    std::vector<Vector3> fanDirections_;
    std::vector<FlatRay> rays_;
    std::vector<uint32_t> sectorOf_;
    std::vector<RectBlock> blocks_;
    std::vector<RectBlock> fanBlocks_;  // per fan, its boxes: fanBlocks_[fanBlockStart_[f], fanBlockStart_[f + 1])
    std::vector<size_t> fanBlockStart_;
};

// Empty when both give every ray the same visible length to 1e-5 m and every sector the same rays that
// reached the player; else the first difference.
std::string Disagreement(const char* what, const RayAnswers& a, const RayAnswers& reference) {
    const std::string prefix = std::string(what) + " and the scalar reference disagree: ";
    if (a.visible.size() != reference.visible.size())
        return prefix + std::to_string(a.visible.size()) + " rays against " + std::to_string(reference.visible.size());
    for (size_t r = 0; r < a.visible.size(); ++r)
        if (!(std::fabs(a.visible[r] - reference.visible[r]) <= 1e-5f))
            return prefix + "ray " + std::to_string(r) + " sees " + std::to_string(a.visible[r]) + " m, not " +
                   std::to_string(reference.visible[r]);
    for (size_t g = 0; g < a.playerRays.size(); ++g)
        if (a.playerRays[g] != reference.playerRays[g])
            return prefix + "sector " + std::to_string(g) + " has " + std::to_string(a.playerRays[g]) +
                   " rays on the player, not " + std::to_string(reference.playerRays[g]);
    return {};
}

using Seconds = std::chrono::duration<double>;
Seconds Elapsed(std::chrono::steady_clock::time_point since) { return std::chrono::steady_clock::now() - since; }

void BM_VisionSectors(benchmark::State& state) {
    VisionLevel level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i) level.Frame();  // buffers grow to their steady size
    RayAnswers seen, scalar = level.ReferenceAnswers(), vectorised = level.ReferenceAnswers(),
                     raysAlone = level.ReferenceAnswers();
    std::vector<ShapeQuery::FanHit> hits(level.longestFan());
    seen.visible.reserve(scalar.visible.size());
    seen.playerRays.reserve(scalar.playerRays.size());
    double sectorSeconds = 0, raySeconds = 0, scalarSeconds = 0, vectorSeconds = 0;
    long long rays = 0, playerRays = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        level.Frame();
        const double frame = Elapsed(start).count();
        allocations += Bench::AllocationCount() - before;
        start = std::chrono::steady_clock::now();
        level.SectorRays(raysAlone, hits);
        raySeconds += Elapsed(start).count();
        start = std::chrono::steady_clock::now();
        level.ScalarReference(scalar);
        scalarSeconds += Elapsed(start).count();
        start = std::chrono::steady_clock::now();
        level.VectorReference(vectorised);
        vectorSeconds += Elapsed(start).count();
        sectorSeconds += frame;
        state.SetIterationTime(frame);

        level.SectorAnswers(seen);
        for (auto [what, answers] : {std::pair{"the sectors", &seen},
                                     {"the sectors' rays alone", &raysAlone},
                                     {"the vectorised reference", &vectorised}})
            if (const std::string problem = Disagreement(what, *answers, scalar); !problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
        rays += seen.rays;
        playerRays += std::accumulate(seen.playerRays.begin(), seen.playerRays.end(), 0);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ms/frame"] = 1e3 * sectorSeconds / frames;
    state.counters["rays/s"] = static_cast<double>(rays) / sectorSeconds;
    state.counters["scalar ms/frame"] = 1e3 * scalarSeconds / frames;
    state.counters["vector ms/frame"] = 1e3 * vectorSeconds / frames;
    state.counters["rays ms/frame"] = 1e3 * raySeconds / frames;
    state.counters["x scalar"] = scalarSeconds / sectorSeconds;
    state.counters["x vector"] = vectorSeconds / sectorSeconds;
    state.counters["rays x scalar"] = scalarSeconds / raySeconds;
    state.counters["rays x vector"] = vectorSeconds / raySeconds;
    state.counters["rays/frame"] = static_cast<double>(rays) / frames;
    state.counters["player rays/frame"] = static_cast<double>(playerRays) / frames;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_VisionSectors)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sectors' ray queries alone, frame after frame on the same fans, against the vectorised reference
// over each fan's own boxes (the floor a plain loop reaches), both checked against the scalar reference;
// the fans' rays kept from frame to frame as the sectors keep them, or taken apart at every cast.
void BM_FanRays(benchmark::State& state) {
    RayPackets::UseLanes(static_cast<int>(state.range(1)));
    if (RayPackets::Lanes() != state.range(1)) {
        state.SkipWithError("no such lane path on this processor");
        return;
    }
    VisionLevel level(static_cast<int>(state.range(0)));
    level.Frame();
    RayAnswers scalar = level.ReferenceAnswers(), rays = level.ReferenceAnswers(), pruned = level.ReferenceAnswers();
    level.ScalarReference(scalar);
    std::vector<ShapeQuery::FanHit> hits(level.longestFan());
    double raySeconds = 0, prunedSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        level.SectorRays(rays, hits, state.range(2) != 0);
        const double seconds = Elapsed(start).count();
        raySeconds += seconds;
        state.SetIterationTime(seconds);
        start = std::chrono::steady_clock::now();
        level.PrunedVectorReference(pruned);
        prunedSeconds += Elapsed(start).count();
        for (auto [what, answers] :
             {std::pair{"the shape query's rays", &rays}, {"the pruned vectorised reference", &pruned}})
            if (const std::string problem = Disagreement(what, *answers, scalar); !problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
    }
    const double cast = static_cast<double>(rays.rays) * static_cast<double>(state.iterations());
    state.counters["rays/s"] = cast / raySeconds;
    state.counters["ns/ray"] = 1e9 * raySeconds / cast;
    state.counters["pruned vector rays/s"] = cast / prunedSeconds;
    state.counters["x pruned vector"] = prunedSeconds / raySeconds;
    RayPackets::UseLanes(RayPackets::WidestLanes());
}
// Guards, the lanes the packets run (8: AVX2, 4: the 128-bit path) and whether the fans keep their rays.
BENCHMARK(BM_FanRays)->ArgsProduct({{10, 200, 1000}, {8, 4}, {1, 0}})->UseManualTime()->Unit(benchmark::kMicrosecond);

// For scale: the sectors' rays through the general ray test, and how often it disagrees with the reference.
void BM_GeneralRayTest(benchmark::State& state) {
    VisionLevel level(static_cast<int>(state.range(0)));
    level.Frame();
    Physics::SyncTransforms();
    RayAnswers reference = level.ReferenceAnswers(), general = level.ReferenceAnswers();
    level.ScalarReference(reference);
    for (auto _ : state) level.GeneralRayTest(general);
    long long wrongRays = 0, playerRays = 0, referencePlayerRays = 0;
    for (size_t r = 0; r < general.visible.size(); ++r)
        wrongRays += !(std::fabs(general.visible[r] - reference.visible[r]) <= 1e-5f);
    for (size_t g = 0; g < general.playerRays.size(); ++g) {
        playerRays += general.playerRays[g];
        referencePlayerRays += reference.playerRays[g];
    }
    state.counters["rays/s"] = benchmark::Counter(
        static_cast<double>(general.rays) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["player rays vs ref"] = static_cast<double>(playerRays - referencePlayerRays);
    state.counters["rays off ref"] = static_cast<double>(wrongRays);
}
BENCHMARK(BM_GeneralRayTest)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
