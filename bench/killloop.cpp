// The kill loop's costs. A chain of 50 barrels (a 10 x 5 grid, 2.5 m apart, radius 4) through 100
// guards, set off in the middle: the frame with the most simultaneous blasts, its cost and the
// allocations per blast once the pools and free lists are warm. And a whole real frame of Level 1
// headless (vision, guards, physics, pools, camera, UI) on one core: ms per frame and allocations per
// frame in steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Registration.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "game/level/ExplosionBarrel.h"
#include "support/AllocationCounter.h"
#include "support/SteadyFrames.h"

using nlohmann::json;

namespace {

constexpr float kFrame = 0.02f;
constexpr int kSettleFrames = 200;

// Assets, types and a data folder, once per process; every benchmark starts from a fresh clock.
std::shared_ptr<Engine::ManualClock> Start() {
    static const bool ready = [] {
        Engine::Assets::SetRoot(VELMORA_SOURCE_ASSETS);
        App::RegisterAllTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        Engine::Application::SetPersistentDataPath(mkdtemp(pattern.data()));
        return true;
    }();
    (void)ready;
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    return clock;
}

json Placed(const std::string& templ, const std::string& name, float x, float z) {
    return {{"template", templ}, {"name", name}, {"position", {x, 0, z}}};
}

json ChainYard() {
    json objects = json::array();
    objects.push_back(
        {{"name", "Level"},
         {"components",
          {{{"type", "GameManager"}, {"fields", {{"settings", {{"asset", "settings/GlobalSettings"}}}}}}}}});
    objects.push_back({{"name", "Ground"},
                       {"layer", "Ground"},
                       {"position", {0, -0.1, 0}},
                       {"scale", {40, 0.2, 30}},
                       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}}}}});
    for (int i = 0; i < 50; ++i)
        objects.push_back(Placed("templates/Barrel", "Barrel" + std::to_string(i), -11.25f + 2.5f * (i % 10),
                                 -5.f + 2.5f * (i / 10)));
    for (int i = 0; i < 100; ++i) {
        json guard = Placed("templates/EnemyMelee", "Guard" + std::to_string(i), -11.9f + 1.25f * (i % 20),
                            -6.25f + 2.5f * (i / 20));
        guard["overrides"] = {{"", {{"EnemyMelee", {{"currentBehavior", "Guard"}}}}}};  // standing: no route to walk
        objects.push_back(guard);
    }
    json pools = json::array();
    for (auto [templ, size] :
         {std::pair{"templates/ExplosionFx", 50}, {"templates/EnemyDieFx", 100}, {"templates/KillRewardFx", 100}})
        pools.push_back({{"Template", templ}, {"PoolSize", size}, {"AutoFillPool", true}});
    objects.push_back({{"name", "Pools"}, {"components", {{{"type", "PoolsScene"}, {"fields", {{"_pools", pools}}}}}}});
    return {{"objects", objects}};
}

struct ChainFrame {
    double seconds = 0;
    int blasts = 0;
    uint64_t allocations = 0;
};

// Loads the yard, sets off its middle barrel and runs the chain out; the frame with the most blasts.
ChainFrame RunChain(Engine::ManualClock& clock, uint64_t& allAllocations, int& allBlasts) {
    static const json yard = ChainYard();
    Engine::SceneManager::SetSceneList({"ChainYard"});
    Engine::SceneManager::SetBuilder([](Engine::Scene& s) {
        Engine::ObjectBuilder builder(s);
        return builder.BuildScene(yard, "ChainYard.json") ? std::string() : builder.error();
    });
    if (std::string error = Engine::SceneManager::LoadSceneNow("ChainYard"); !error.empty())
        throw std::runtime_error(error);
    // One blink cycle and a bit, so every cone has opened wide once and its buffers are at size: what
    // the chain then allocates is the blasts' own.
    for (int i = 0; i < kSettleFrames; ++i) {
        clock.Advance(kFrame);
        Engine::Runtime::Frame();
    }
    static int blasts = 0;
    static const int tag = 0;
    ExplosionBarrel::OnExplode.Add(nullptr, &tag, [] { ++blasts; });
    ExplosionBarrel::Barrels()[25]->Explode();
    ChainFrame busiest;
    allAllocations = 0;
    allBlasts = blasts = 1;
    for (int frame = 0; frame < 150; ++frame) {
        const int before = blasts;
        const uint64_t allocated = Bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        clock.Advance(kFrame);
        Engine::Runtime::Frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const uint64_t frameAllocations = Bench::AllocationCount() - allocated;
        const int frameBlasts = blasts - before;
        allAllocations += frameAllocations;
        if (frameBlasts > busiest.blasts) busiest = {seconds, frameBlasts, frameAllocations};
    }
    allBlasts = blasts;
    ExplosionBarrel::OnExplode.Remove(nullptr, &tag);
    return busiest;
}

void BM_BarrelChain(benchmark::State& state) {
    auto clock = Start();
    uint64_t allocations = 0;
    int blasts = 0;
    RunChain(*clock, allocations, blasts);  // warm: pools filled, free lists at size
    ChainFrame busiest;
    for (auto _ : state) {
        busiest = RunChain(*clock, allocations, blasts);
        state.SetIterationTime(busiest.seconds);
    }
    state.counters["blasts_in_frame"] = busiest.blasts;
    state.counters["frame_ms"] = busiest.seconds * 1000;
    state.counters["allocs_per_blast_in_frame"] = static_cast<double>(busiest.allocations) / busiest.blasts;
    state.counters["allocs_per_blast_chain"] = static_cast<double>(allocations) / blasts;
    state.counters["blasts_chain"] = blasts;
    Engine::Runtime::Shutdown();
}
BENCHMARK(BM_BarrelChain)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Level 1 as shipped: the creature held still in the yard's south, the guards patrolling and
// blinking, at 60 frames per second.
void BM_Level1Frame(benchmark::State& state) {
    auto clock = Start();
    std::string error;
    Engine::SceneLoader::Install(error);
    if (error = Engine::SceneManager::LoadSceneNow("Level1"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto frame = [&] {
        clock->Advance(1.0 / 60.0);
        Engine::Runtime::Frame();
    };
    Bench::TimeSteadyFrames(state, frame);
    Engine::Runtime::Shutdown();
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond);

}  // namespace
