// The guards' whole per-frame cost: N guards of the four shipped types (a quarter each) patrolling
// their routes in a 40 x 40 m walled yard with crates, two melee guards chasing the creature and one
// shooter firing at it. The creature stands in a walled pen the melee guards cannot enter and the shots
// end on the pen's wall, so the fight never ends and every frame does the same kind of work. A frame is
// the engine's whole frame (behaviours, agents, animators and posers, weapons, projectiles, physics,
// vision) headless; the yard has nothing else. Also reported: operator new calls per frame, every heap
// allocation per frame (the C allocator too, which Bullet and Detour use) and the navmesh bake of the
// yard.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "framework/pools/PoolManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/model/GlobalSettings.h"
#include "support/AllocationCounter.h"

using namespace Engine;

// The C allocator, counted: this binary's malloc family stands in for the C library's (which glibc
// allows) and hands on to it.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<uint64_t> g_heapAllocations{0};
}  // namespace

extern "C" {
void* malloc(size_t size) {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}

namespace {

constexpr int kObstacleLayer = 10, kGroundLayer = 11;
constexpr float kDt = 1.0f / 60;
constexpr float kPenHalf = 1.9f;  // half the pen's outer width
const char* const kTypes[] = {"EnemyMelee", "EnemyShooter", "EnemyGuardSniper", "EnemyFleer"};

class GuardYard {
public:
    explicit GuardYard(int guards) {
        static const bool registered = [] {
            std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
            Application::SetPersistentDataPath(mkdtemp(pattern.data()));
            App::RegisterAllTypes();
            return true;
        }();
        (void)registered;
        Time::SetClock(clock_);
        SceneManager::Reset();
        {
            CreationBatch batch;
            BuildLevel();
        }
        bakeSeconds_ = Bake();  // before the guards wake: they check their routes against it
        CreationBatch batch;
        Instantiate("templates/Creature");  // at the pen's centre
        // Each guard walks a square of 3 m beside its start; the lanes lie between the crates. The starts
        // form an 8 x 8 grid, row by row, less the cells whose square would reach into the pen; more
        // guards than cells share them.
        std::vector<std::pair<float, float>> cells;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                const float x = -18 + 4.5f * static_cast<float>(column), z = -18 + 4.5f * static_cast<float>(row);
                const auto reachesPen = [](float from) { return from + 3 > -kPenHalf && from < kPenHalf; };
                if (!reachesPen(x) || !reachesPen(z)) cells.emplace_back(x, z);
            }
        for (int i = 0; i < guards; ++i) {
            const auto [x, z] = cells[static_cast<size_t>(i) % cells.size()];
            GameObject* route = GameObject::Create("Route");
            for (auto [dx, dz] : {std::pair{0.f, 0.f}, {3.f, 0.f}, {3.f, 3.f}, {0.f, 3.f}}) {
                GameObject* point = GameObject::Create("P", &route->transform());
                point->transform().SetPosition({x + dx, 0, z + dz});
            }
            GameObject* guard = Instantiate(std::string("templates/") + kTypes[i % 4]);
            guard->transform().SetPosition({x, 0, z});
            guard->GetComponent<BehaviorController>()->PatrolRoute = &route->transform();
            for (auto& c : guard->components())
                if (auto* enemy = dynamic_cast<BaseEnemy*>(c.get())) {
                    enemy->currentBehavior = EnemyBehaviors::Patroling;
                    enemies_.push_back(enemy);
                }
        }
    }
    ~GuardYard() { SceneManager::Reset(); }

private:
    // The game manager, the pools and the static yard.
    void BuildLevel() {
        GameObject::Create("GameManager")
            ->AddComponent<GameManager>()
            ->SetSettings(AssetDatabase::Load<GlobalSettings>("settings/GlobalSettings"));
        auto* pools = Game::Core::PoolManager::Instance();
        Transform& poolScene = GameObject::Create("Pools")->transform();
        for (const char* fx :
             {"templates/Projectile", "templates/MuzzleFlash", "templates/EnemyDieFx", "templates/KillRewardFx"})
            pools->CreateScenePool(fx, 16, poolScene, true);

        AddBox({0, -0.1f, 0}, {41, 0.2f, 41}, kGroundLayer);
        for (float side : {-20.25f, 20.25f}) {
            AddBox({side, 1, 0}, {0.5f, 2, 41});
            AddBox({0, 1, side}, {41, 2, 0.5f});
        }
        for (int i = 0; i < 16; ++i) AddBox({-15.0f + 10 * (i % 4), 1, -15.0f + 10 * (i / 4)}, {1.5f, 2, 1.5f});
        // The pen: the creature inside, open to the sky, 3 m across.
        for (float side : {-kPenHalf + 0.15f, kPenHalf - 0.15f}) {
            AddBox({side, 1, 0}, {0.3f, 2, 2 * kPenHalf});
            AddBox({0, 1, side}, {2 * kPenHalf, 2, 0.3f});
        }
    }

public:
    // Bakes the yard's navmesh (again) and returns the seconds it took.
    static double Bake() {
        const auto start = std::chrono::steady_clock::now();
        NavMesh::Bake();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Starts everything, sets the fight going and runs until the pools and paths have settled.
    void Warm() {
        Frame();
        // Two melee guards (types cycle, so guards 0 and 4) chase; shooter 1 fires.
        const Vector3 aside{6, 0, 6};
        for (int i : {0, 4}) {
            enemies_[i]->transform().SetPosition(aside + Vector3(static_cast<float>(i), 0, 0));
            enemies_[i]->SetBehavior(EnemyBehaviors::MeleeAttacking);
        }
        enemies_[1]->transform().SetPosition({0, 0, 5});
        enemies_[1]->SetBehavior(EnemyBehaviors::Shooting);
        for (int i = 0; i < 600; ++i) Frame();
    }
    void Frame() {
        clock_->Advance(kDt);
        Runtime::Frame();
    }
    double bakeSeconds() const { return bakeSeconds_; }

private:
    void AddBox(const Vector3& at, const Vector3& size, int layer = kObstacleLayer) {
        auto* go = GameObject::Create("Box");
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::vector<BaseEnemy*> enemies_;
    double bakeSeconds_ = 0;
};

void BM_GuardsFrame(benchmark::State& state) {
    GuardYard yard(static_cast<int>(state.range(0)));
    yard.Warm();
    const uint64_t allocationsBefore = Bench::AllocationCount();
    const uint64_t heapBefore = g_heapAllocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        yard.Frame();
        ++frames;
    }
    const auto perFrame = [&](uint64_t count) { return static_cast<double>(count) / static_cast<double>(frames); };
    const double heap = perFrame(g_heapAllocations.load() - heapBefore);  // read first: the counters allocate
    state.counters["allocs/frame"] = perFrame(Bench::AllocationCount() - allocationsBefore);
    state.counters["heap/frame"] = heap;
    state.counters["bake_ms"] = yard.bakeSeconds() * 1000;
}
BENCHMARK(BM_GuardsFrame)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
