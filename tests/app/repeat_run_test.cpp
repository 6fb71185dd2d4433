#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunApp.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Empty when both are the same, else the first line where they part.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "(end)", right = i < b.size() ? b[i] : "(end)";
        if (left != right) return "line " + std::to_string(i + 1) + ":\n  " + left + "\n  " + right;
    }
    return {};
}

struct ScriptedRun {
    const char* scene;
    const char* script;  // in examples/
};

// One seeded, stepped, scripted run of a scene on a fresh data folder: its trace and its state dump.
std::pair<std::vector<std::string>, std::vector<std::string>> RunOnce(const ScriptedRun& run, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl", dump = dir / "state.json";
    const std::string script = std::string(VELMORA_SOURCE_ASSETS) + "/../examples/" + run.script;
    EXPECT_EQ(::Test::RunApp({"--headless", "--scene", run.scene, "--fixed-dt", "0.02", "--seed", "11", "--input",
                              script, "--trace", trace.string(), "--dump-state", dump.string(), "--data-dir",
                              (dir / "data").string()}),
              0);
    return {Lines(trace), Lines(dump)};
}

// The runtime's reset puts every class-wide state back, so a second run in the same process (touch
// state, the player's counters, frame numbers, cached assets, object ids, the physics broadphase) plays
// exactly as the first; Level 1's win script throws bodies about, which pairs met in another order send elsewhere.
TEST(RepeatRun, ASecondRunInTheSameProcessGivesTheSameTraceAndState) {
    const fs::path dir = fs::temp_directory_path() / ("velmora_repeat_" + std::to_string(::getpid()));
    const ScriptedRun runs[] = {{"Sandbox", "steer.json"}, {"GameScene", "steer.json"}, {"Level1", "level1-win.json"}};
    for (const ScriptedRun& run : runs) {
        SCOPED_TRACE(run.scene);
        const auto first = RunOnce(run, dir);
        const auto second = RunOnce(run, dir);
        EXPECT_FALSE(first.first.empty());
        EXPECT_EQ(FirstDifference(first.first, second.first), "") << "trace";
        EXPECT_EQ(FirstDifference(first.second, second.second), "") << "state dump";
    }
    fs::remove_all(dir);
}

}  // namespace
