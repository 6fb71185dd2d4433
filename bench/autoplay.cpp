// The autopilot through every shipped level, headless at --fixed-dt 0.02 from a fresh save: the game
// time and real time simulated, the wall time it took, frames of simulation per second of wall time
// and how many times faster than real time that is. And the largest level (Level 20: the most ground
// and the most guards): its load with the navmesh bake, the bake alone, and a steady frame with its
// allocations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "app/Registration.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/navigation/NavMesh.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "game/autoplay/Autopilot.h"
#include "support/AllocationCounter.h"
#include "support/SteadyFrames.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> Levels() {
    std::ifstream in(std::string(VELMORA_SOURCE_ASSETS) + "/scenes/scenes.json");
    static const std::regex level("Level[0-9]+");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<std::string> levels;
    for (const auto& name : list.at("scenes"))
        if (std::regex_match(name.get<std::string>(), level)) levels.push_back(name.get<std::string>());
    return levels;
}

void AutoplayEveryLevel(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-bench-autoplay-" + std::to_string(::getpid()));
    const std::vector<std::string> levels = Levels();
    double gameTime = 0, realTime = 0, frames = 0, wall = 0;
    for (auto _ : state) {
        for (const std::string& level : levels) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            App::AppOptions o;
            o.headless = true;
            o.scene = level;
            o.fixedDt = 0.02;
            o.seed = 1;
            o.autoplay = 1;
            o.frames = 30000;
            o.dataDir = (dir / "data").string();
            o.dumpStateFile = (dir / "dump.json").string();
            const auto start = std::chrono::steady_clock::now();
            const int status = App::Run(o);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (status != 0) {
                state.SkipWithError(("the run of " + level + " failed").c_str());
                break;
            }
            std::ifstream in(o.dumpStateFile);
            const nlohmann::json dump = nlohmann::json::parse(in);
            gameTime += dump.at("time").get<double>();
            realTime += dump.at("realtime").get<double>();
            frames += dump.at("frame").get<double>();
        }
    }
    fs::remove_all(dir);
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["game_s"] = gameTime;
    state.counters["real_s"] = realTime;
    state.counters["wall_s"] = wall;
    state.counters["frames"] = frames;
    state.counters["frames_per_s"] = frames / wall;
    state.counters["x_realtime"] = realTime / wall;
}
BENCHMARK(AutoplayEveryLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr const char* kLargest = "Level20";
constexpr double kWarm = 6;  // game seconds of play: two blink cycles, every cone has opened wide once

// The shipped assets and a throwaway data folder once; the random source from seed 1 every time.
void Setup() {
    static const bool ready = [] {
        Engine::Assets::SetRoot(VELMORA_SOURCE_ASSETS);
        App::RegisterAllTypes();
        std::string folder = (std::filesystem::temp_directory_path() / "velmora-bench-level-XXXXXX").string();
        Engine::Application::SetPersistentDataPath(mkdtemp(folder.data()));
        return true;
    }();
    (void)ready;
    Engine::Random::InitState(1);
}

// The largest level on a fresh manual clock; false (and the error reported) when it does not load.
bool LoadLargest(benchmark::State& state, std::shared_ptr<Engine::ManualClock>& clock) {
    Setup();
    std::string error;
    if (Engine::SceneLoader::Install(error)) {
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        error = Engine::SceneManager::LoadSceneNow(kLargest);
    }
    if (error.empty()) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// The scene built from its file and the navmesh baked for it, as a level change does.
void LargestLevelLoad(benchmark::State& state) {
    std::shared_ptr<Engine::ManualClock> clock;
    for (auto _ : state)
        if (!LoadLargest(state, clock)) break;
    Engine::Runtime::Shutdown();
}
BENCHMARK(LargestLevelLoad)->Unit(benchmark::kMillisecond);

void LargestLevelBake(benchmark::State& state) {
    std::shared_ptr<Engine::ManualClock> clock;
    if (!LoadLargest(state, clock)) return;
    for (auto _ : state)
        if (!Engine::NavMesh::Bake()) state.SkipWithError("the navmesh bake failed");
    Engine::Runtime::Shutdown();
}
BENCHMARK(LargestLevelBake)->Unit(benchmark::kMillisecond);

// The level before the first touch: the guards patrolling and blinking at 60 frames per second.
void LargestLevelFrame(benchmark::State& state) {
    std::shared_ptr<Engine::ManualClock> clock;
    if (!LoadLargest(state, clock)) return;
    auto frame = [&] {
        clock->Advance(1.0 / 60.0);
        Engine::Runtime::Frame();
    };
    Bench::TimeSteadyFrames(state, frame);
    Engine::Runtime::Shutdown();
}
BENCHMARK(LargestLevelFrame)->Unit(benchmark::kMillisecond);

// The largest level played by the autopilot from the first touch to the win at --fixed-dt 0.02, once
// every cone has opened wide: the mean and the slowest frame (the autopilot's own planning included),
// the allocations per frame and how many frames allocate at all (kills, blasts, sounds).
void LargestLevelPlayed(benchmark::State& state) {
    std::shared_ptr<Engine::ManualClock> clock;
    double frames = 0, seconds = 0, slowest = 0, allocations = 0, allocatingFrames = 0;
    for (auto _ : state) {
        Setup();
        // A headless platform, as `--headless` has: the screen the finger presses on.
        Engine::PlatformOptions platform;
        platform.window.headless = true;
        platform.dataDir =
            (std::filesystem::temp_directory_path() / ("velmora-bench-played-" + std::to_string(::getpid()))).string();
        std::string error;
        if (!Engine::Platform::Start(platform, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        App::AppOptions options;
        options.headless = true;
        App::StartGame(options);
        if (!LoadLargest(state, clock)) {
            Engine::Platform::Shutdown();
            break;
        }
        App::FirstSceneLoaded();
        Game::Autoplay::Autopilot pilot;
        for (int frame = 0; frame < 30000 && pilot.wins() == 0; ++frame) {
            const uint64_t before = Bench::AllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            clock->Advance(0.02);
            Engine::Runtime::Frame();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const uint64_t allocated = Bench::AllocationCount() - before;
            if (Engine::Time::time() < kWarm) continue;
            frames += 1;
            seconds += took;
            slowest = std::max(slowest, took);
            allocations += static_cast<double>(allocated);
            allocatingFrames += allocated > 0;
        }
        if (pilot.wins() == 0) state.SkipWithError("the autopilot did not win the largest level");
        Engine::Platform::Shutdown();
        std::filesystem::remove_all(platform.dataDir);
    }
    Engine::Runtime::Shutdown();
    state.counters["frames"] = frames;
    state.counters["mean_frame_ms"] = seconds / frames * 1000;
    state.counters["slowest_frame_ms"] = slowest * 1000;
    state.counters["allocs_per_frame"] = allocations / frames;
    state.counters["allocating_frames"] = allocatingFrames;
}
BENCHMARK(LargestLevelPlayed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
