#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppRunTest.h"

namespace fs = std::filesystem;

using SandboxReplay = Test::AppRunTest;

// The committed example script steers the creature up the sandbox and into a guard's cone.
TEST_F(SandboxReplay, ScriptedSteeringSlowsTimeAndWalksIntoACone) {
    const fs::path trace = dir / "trace.jsonl";
    ASSERT_EQ(RunWith({"--headless", "--scene", "Sandbox", "--fixed-dt", "0.02", "--input", ExampleScript("steer.json"),
                       "--trace", trace.string(), "--data-dir", dir.string()}),
              0);
    std::vector<std::string> events;
    for (const std::string& line : ReadLines(trace)) events.push_back(nlohmann::json::parse(line)["event"]);

    auto firstIndex = [&](const std::string& name) {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == name) return static_cast<long>(i);
        return -1L;
    };
    const long touched = firstIndex("Joystick.OnToggleIsVisible");
    const long slowMo = firstIndex("PlayerController.OnSlowMoStart");
    const long detected = firstIndex("VisionSector.OnPlayerDetected");
    const long frozen = firstIndex("PlayerController.OnPlayerFreeze");
    ASSERT_GE(touched, 0);
    ASSERT_GE(slowMo, 0);
    ASSERT_GE(detected, 0);
    ASSERT_GE(frozen, 0);
    EXPECT_LT(touched, detected);
    EXPECT_LT(slowMo, detected);
    EXPECT_GT(frozen, detected) << "the creature freezes because a cone saw it";
}
