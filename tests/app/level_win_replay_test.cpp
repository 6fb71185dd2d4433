#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunApp.h"

namespace fs = std::filesystem;
using nlohmann::json;

// Each committed script (a recording of the autopilot) wins its level on a fixed seed: a dash at
// every guard it takes, the barrels it sets off, the exit; the save then holds the money earned and
// the saved level number one on, whose scene loads next (a level scene started by name leaves the
// saved number at 0, so that is Level2 each time). Level 1's two barrels take the door's guards,
// Level 2 has none, Level 3's blasts take a knot of guards, never the level.
struct WinCase {
    int level;
    int blasts;  // at least
};

class LevelWinReplay : public ::testing::TestWithParam<WinCase> {};

TEST_P(LevelWinReplay, TheScriptClearsTheLevelWalksOutAndTheNextLevelLoads) {
    const int level = GetParam().level;
    const std::string name = "Level" + std::to_string(level);
    const fs::path dir = fs::temp_directory_path() / ("velmora_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl", dump = dir / "dump.json";
    const std::string script =
        std::string(VELMORA_SOURCE_ASSETS) + "/../examples/level" + std::to_string(level) + "-win.json";
    ASSERT_EQ(::Test::RunApp({"--headless", "--scene", name, "--fixed-dt", "0.02", "--seed", "1", "--input", script,
                              "--trace", trace.string(), "--dump-state", dump.string(), "--data-dir",
                              (dir / "data").string()}),
              0);

    std::vector<json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
    std::ifstream dumpIn(dump);
    const json state = json::parse(dumpIn);
    fs::remove_all(dir);

    // The level's own events: those before the next level starts loading.
    const auto loading = std::find_if(events.begin(), events.end(),
                                      [](const json& e) { return e["event"] == "LevelManager.OnLevelLoading"; });
    ASSERT_NE(loading, events.end()) << "the next level loads";
    events.erase(loading, events.end());
    auto count = [&](const std::string& event) {
        return std::count_if(events.begin(), events.end(), [&](const json& e) { return e["event"] == event; });
    };
    auto first = [&](const std::string& event) {
        auto it = std::find_if(events.begin(), events.end(), [&](const json& e) { return e["event"] == event; });
        return it == events.end() ? -1L : static_cast<long>(it - events.begin());
    };
    const long announced = count("BaseEnemy.OnAnnounceEnemy");
    ASSERT_GE(announced, 4) << "guards of several types";
    const long blasts = count("ExplosionBarrel.OnExplode");
    EXPECT_GE(blasts, GetParam().blasts);
    EXPECT_GT(count("PlayerAttackComponent.OnDashStarted") * 2, announced) << "most guards are taken one by one";
    EXPECT_GE(count("PlayerAttackComponent.OnAttackPerformed"), 1);
    EXPECT_EQ(count("BaseEnemy.OnDeath"), announced) << "every guard dies";
    EXPECT_EQ(count("GameManager.OnLevelCleared"), 1);
    EXPECT_EQ(count("DoorOpener.OnPlayerEscape"), 1);
    EXPECT_EQ(count("PlayerController.OnDeath"), 0);
    const long over = first("GameManager.OnGameOver");
    ASSERT_GE(over, 0);
    EXPECT_EQ(events[static_cast<size_t>(over)]["args"], json::array({true}));
    EXPECT_LT(first("GameManager.OnLevelCleared"), first("DoorOpener.OnPlayerEscape"));
    EXPECT_LT(first("DoorOpener.OnPlayerEscape"), over);

    EXPECT_EQ(state["activeScene"], "Level2");
    EXPECT_EQ(state["save"]["LevelNumber"], 1) << "counted from 0 in the record";
    EXPECT_GT(state["save"]["Cash"].get<int>(), 0) << "kill rewards and a coin, banked by the win";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelWinReplay, ::testing::Values(WinCase{1, 2}, WinCase{2, 0}, WinCase{3, 1}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.level); });
