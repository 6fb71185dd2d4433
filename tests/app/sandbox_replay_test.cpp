/*
 * Runs the example script through the app in this process, reads the event names back from the
 * trace and checks their order. Positions in the list stand for time, so a smaller index means an
 * earlier event.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "RunApp.h"

namespace fs = std::filesystem;

// The committed example script steers the creature up the sandbox and into a guard's cone.
TEST(SandboxReplay, ScriptedSteeringSlowsTimeAndWalksIntoACone) {
    const fs::path dir = fs::temp_directory_path() / ("velmora_sandbox_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    const std::string script = std::string(VELMORA_SOURCE_ASSETS) + "/../examples/steer.json";
    ASSERT_EQ(::Test::RunApp({"--headless", "--scene", "Sandbox", "--fixed-dt", "0.02", "--input", script, "--trace",
                            trace.string(), "--data-dir", dir.string()}),
              0);

    std::ifstream in(trace);
    std::vector<std::string> events;
    // Each trace line is a JSON object of its own, and its event name is kept in file order.
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line)["event"]);
    fs::remove_all(dir);

    // Gives the first occurrence, or -1 when the event is missing.
    auto firstIndex = [&](const std::string& name) {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == name) return static_cast<long>(i);
        return -1L;
    };
    const long touched = firstIndex("Joystick.OnToggleIsVisible");
    const long slowMo = firstIndex("PlayerController.OnSlowMoStart");
    const long detected = firstIndex("VisionSector.OnPlayerDetected");
    const long frozen = firstIndex("PlayerController.OnPlayerFreeze");
    // Presence is checked before order: a missing touch would be -1, and -1 < detected would pass.
    ASSERT_GE(touched, 0);
    ASSERT_GE(slowMo, 0);
    ASSERT_GE(detected, 0);
    ASSERT_GE(frozen, 0);
    EXPECT_LT(touched, detected);
    EXPECT_LT(slowMo, detected);
    EXPECT_GT(frozen, detected) << "the creature freezes because a cone saw it";
}
