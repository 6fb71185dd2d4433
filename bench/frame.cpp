// The whole frame of every shipped level (each level scene of assets/scenes/scenes.json), as the
// game runs it: input, vision, guards, crowd, physics, pools, camera, UI, audio mixing. A tap at
// 0.5 s leaves the start screen; after 6 s of play the creature stands still while the guards
// patrol and blink, and the frames from there on are measured at 60 per second. Frame/ runs
// headless; Drawn/ draws into SDL's offscreen GL as well, and adds the drawing thread's CPU time of
// the draw submission (a software GL's rasterizer threads are not in it) with the draw calls and GL
// state changes of a frame. Run on one core: taskset -c 4 build/bench/bench_frame
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderStats.h"
#include "game/flow/LevelSceneIndex.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmFrames = 390;  // 6.5 s: the tap, the cones open, buffers reach their size

std::string g_folder;

void Prepare() {
    // On one core llvmpipe would rasterize on the drawing thread itself: its own threads keep that
    // work, the GPU's on real hardware, out of the submission's CPU time.
    setenv("LP_NUM_THREADS", "2", 0);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::Assets::SetRoot(VELMORA_SOURCE_ASSETS);
    App::RegisterAllTypes();
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-frame-XXXXXX").string();
    g_folder = mkdtemp(pattern.data());
    std::ofstream(g_folder + "/tap.json") << R"([{"at": 0.5, "touch": {"id": 0, "phase": "began", "x": 270, "y": 500}},
                                                {"at": 0.55, "touch": {"id": 0, "phase": "ended", "x": 270, "y": 500}}])";
}

std::vector<std::string> ShippedLevels() {
    std::ifstream in(std::string(VELMORA_SOURCE_ASSETS) + "/scenes/scenes.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<std::string> levels;
    for (const std::string name : list.at("scenes"))
        if (IsLevelScene(name)) levels.push_back(name);
    return levels;
}

void BM_LevelFrame(benchmark::State& state, const std::string& level, bool drawn) {
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    Engine::PlatformOptions platform;
    platform.window.headless = true;
    platform.window.offscreen = drawn;
    platform.audio = false;
    platform.dataDir = g_folder + "/data-" + level;
    platform.inputScript = g_folder + "/tap.json";
    std::string error;
    if (!Engine::Platform::Start(platform, error) || !Engine::SceneLoader::Install(error) ||
        !(error = Engine::SceneManager::LoadSceneNow(level)).empty()) {
        state.SkipWithError(error.c_str());
        Engine::Platform::Shutdown();
        Engine::Runtime::Shutdown();
        return;
    }
    double drawMs = 0;
    auto frame = [&] {
        clock->Advance(kFrame);
        Engine::Runtime::Frame();
        drawMs += Engine::RenderStats::Last().cpuMilliseconds;
    };
    for (int i = 0; i < kWarmFrames; ++i) frame();
    drawMs = 0;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) frame();
    const auto frames = static_cast<double>(state.iterations());
    const Engine::RenderStats& last = Engine::RenderStats::Last();
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCount() - before) / frames;
    if (drawn) {
        state.counters["draw_cpu_ms"] = drawMs / frames;
        state.counters["draw_calls"] = last.drawCalls;
        state.counters["triangles"] = static_cast<double>(last.triangles);
        state.counters["state_changes"] = last.stateChanges;
        state.counters["uniforms"] = last.uniformUpdates;
    }
    const bool stillInLevel = Engine::SceneManager::GetActiveScene().name() == level;
    Engine::Platform::Shutdown();
    Engine::Runtime::Shutdown();
    if (!stillInLevel) state.SkipWithError("the level ended before the measured frames did");
}

}  // namespace

int main(int argc, char** argv) {
    Prepare();
    for (const std::string& level : ShippedLevels()) {
        benchmark::RegisterBenchmark(("Frame/" + level).c_str(), BM_LevelFrame, level, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Drawn/" + level).c_str(), BM_LevelFrame, level, true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_folder);
    return 0;
}
