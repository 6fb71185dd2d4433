// The autopilot through every shipped level, headless at --fixed-dt 0.02 from a fresh save: the game
// time and real time simulated, the wall time it took, frames of simulation per second of wall time
// and how many times faster than real time that is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"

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

}  // namespace
