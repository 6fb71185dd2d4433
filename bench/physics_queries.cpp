// Vision-budget numbers: ray casts against a level of 60 boxes and a capsule, and overlap spheres.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/AllocationCounter.h"

using namespace Engine;

namespace {

constexpr int kWall = 10, kPlayer = 8;
// Both edges of the cone get a ray, hence 90 x 2 + 1.
constexpr int kRaysPerFan = 181;  // a guard's cone at 90° and 2 rays per degree

// A 10 x 6 grid of wall blocks 4 m apart, with the player's capsule among them.
void BuildLevel() {
    // The level is shared by both benchmarks and by their repeated runs; building it again would
    // stack another 60 blocks on the same spots and change what the queries measure.
    static bool built = false;
    if (built) return;
    built = true;
    for (int i = 0; i < 60; ++i) {
        auto* go = GameObject::Create("Block");
        go->SetLayer(kWall);
        // Integer division gives the row: block 25 is column 5, row 2, so it stands at x = 2, z =
        // -2. The grid spans -18 to 18 in x and -10 to 10 in z.
        go->transform().SetPosition({(i % 10) * 4.f - 18, 1, (i / 10) * 4.f - 10});
        go->transform().SetEulerAngles({0, i * 17.f, 0});
        go->AddComponent<BoxCollider>()->SetSize({1.5f + (i % 3) * 0.5f, 2, 1});
    }
    auto* player = GameObject::Create("Player");
    player->SetLayer(kPlayer);
    player->transform().SetPosition({0, 1, 0});
    player->AddComponent<CapsuleCollider>()->SetRadius(0.4f);
    player->AddComponent<Rigidbody>()->SetKinematic(true);
    // No frame is run here, so the placements above are passed to the physics world explicitly
    // before the first query.
    Physics::SyncTransforms();
}

void Report(benchmark::State& state, uint64_t allocationsBefore, int64_t queries) {
    state.counters["queries/s"] = benchmark::Counter(static_cast<double>(queries), benchmark::Counter::kIsRate);
    state.counters["allocs/query"] =
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(queries);
}

// One guard's fan per iteration, from guards spread over the level.
void BM_RaycastFan(benchmark::State& state) {
    BuildLevel();
    const int mask = LayerBit(kWall) | LayerBit(kPlayer);
    RaycastHit hit;
    int64_t hits = 0, rays = 0, guard = 0;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // Origins fall midway between the blocks' centres. As 9 and 5 share no factor, 45
        // iterations pass before a position repeats.
        const Vector3 origin((guard % 9) * 4.f - 16, 1, (guard % 5) * 4.f - 8);
        // The increment comes after the origin has used the same index. Steps of 37° go through
        // all 360 whole-degree headings before one recurs.
        const float facing = static_cast<float>(guard++ * 37 % 360);
        for (int i = 0; i < kRaysPerFan; ++i) {
            // Half-degree steps from 45° left of the heading (i = 0) to 45° right of it (i = 180).
            const Vector3 dir = AngleAxis(facing - 45 + i * 0.5f, Vec3::up) * Vec3::forward;
            hits += Physics::Raycast(origin, dir, hit, 5, mask, QueryTriggerInteraction::UseGlobal);
        }
        rays += kRaysPerFan;
    }
    benchmark::DoNotOptimize(hits);
    Report(state, before, rays);
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(rays);
}
BENCHMARK(BM_RaycastFan);

void BM_OverlapSphere(benchmark::State& state) {
    BuildLevel();
    // Benchmark arguments are integers, so the radius is passed in tenths: 16 gives 1.6 m and 50
    // gives 5 m.
    const float radius = static_cast<float>(state.range(0)) / 10;
    std::array<Collider*, 32> found{};
    int64_t total = 0, queries = 0;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // The two different frequencies spread the spheres over the level, within 16 m of the
        // middle in x and 9 m in z, instead of timing one spot.
        const Vector3 centre(std::sin(queries * 0.7f) * 16, 1, std::cos(queries * 1.3f) * 9);
        total += Physics::OverlapSphereNonAlloc(centre, radius, found, kAllLayers);
        ++queries;
    }
    benchmark::DoNotOptimize(total);
    Report(state, before, queries);
    state.counters["found"] = static_cast<double>(total) / static_cast<double>(queries);
}
BENCHMARK(BM_OverlapSphere)->Arg(16)->Arg(50);  // the attack radius, and a barrel's blast

}  // namespace
