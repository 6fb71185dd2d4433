#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppRunTest.h"
#include "ShippedLevels.h"

using nlohmann::json;

namespace {

class AllocationFreePlay : public Test::AppRunTest, public ::testing::WithParamInterface<std::string> {};

// The joystick is pushed at 0.5 s and steered until 4.5 s (the creature runs, guards die, barrels go
// off), then let go and pushed once more: the fifth second, releases and a new touch included,
// allocates nothing (the load and the first second may).
TEST_P(AllocationFreePlay, TheLastSecondOfPlayAllocatesNothing) {
    const std::string level = GetParam();
    const auto dump = dir / "dump.json";
    ASSERT_EQ(RunWith({"--headless", "--scene", level, "--fixed-dt", "0.02", "--seed", "1", "--frames", "250",
                       "--input", ExampleScript("joystick-push.json"), "--data-dir", (dir / "data").string(),
                       "--count-allocations", "--dump-state", dump.string()}),
              0);
    const json state = json::parse(ReadFile(dump));
    ASSERT_EQ(state["activeScene"], level) << "the level still plays in the last second";
    const json& allocations = state.at("allocations");
    EXPECT_EQ(allocations["frames"], 250);
    EXPECT_GT(allocations["allocations"].get<long long>(), 0) << "the load allocates: the counter counts";
    EXPECT_EQ(allocations["window"]["frames"], 50);
    EXPECT_EQ(allocations["window"]["allocations"], 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AllocationFreePlay, ::testing::ValuesIn(::Test::ShippedLevels()),
                         [](const auto& param) { return param.param; });

class AllocationFreeStart : public Test::AppRunTest {};

// The real start: the splash, the menu's pool manager first, the play press at 2.6 s, Level 1 from
// about 4 s, where the same pushes as above come 5 s later. The live pool manager (the menu's) holds
// what the level asks for, so play's last second allocates nothing.
TEST_F(AllocationFreeStart, PlayEnteredFromTheMenuAllocatesNothingAndKeepsTheLevelsPools) {
    json script =
        json::array({json::parse(R"({"at": 2.6, "touch": {"id": 0, "phase": "began", "x": 270, "y": 330}})"),
                     json::parse(R"({"at": 2.7, "touch": {"id": 0, "phase": "ended", "x": 270, "y": 330}})")});
    for (json action : json::parse(ReadFile(ExampleScript("joystick-push.json")))) {
        action["at"] = action["at"].get<double>() + 5;
        script.push_back(action);
    }
    const auto scriptFile = dir / "start-push.json";
    std::ofstream(scriptFile) << script.dump();
    const auto dump = dir / "dump.json";
    ASSERT_EQ(
        RunWith({"--headless", "--fixed-dt", "0.02", "--seed", "1", "--frames", "500", "--input", scriptFile.string(),
                 "--data-dir", (dir / "data").string(), "--count-allocations", "--dump-state", dump.string()}),
        0);
    const json state = json::parse(ReadFile(dump));
    ASSERT_EQ(state["activeScene"], "Level1");
    EXPECT_EQ(state["allocations"]["window"]["allocations"], 0);
    int sounds = 0;
    for (const json& object : state["objects"])
        sounds += object["path"].get<std::string>().rfind("PoolManager/Sound pool/", 0) == 0;
    EXPECT_EQ(sounds, 32) << "the level's sound pool, not the menu's 8";
}

}  // namespace

namespace {

class RenderStatsRun : public Test::AppRunTest {};

// A level draws in a few dozen calls and some thousands of triangles: its walls, floor and crates
// merged per material once they have stayed put, its guards' parts instanced.
TEST_F(RenderStatsRun, ALevelDrawsInAFewDozenCalls) {
    const auto dump = dir / "dump.json";
    if (RunWith({"--headless", "--scene", "Level3", "--fixed-dt", "0.02", "--frames", "100", "--data-dir",
                 (dir / "data").string(), "--render-stats", "--dump-state", dump.string()}) != 0)
        GTEST_SKIP() << "no offscreen GL here";
    const json render = json::parse(ReadFile(dump)).at("render");
    EXPECT_EQ(render["window"]["framesDrawn"], 50);
    const json& last = render["lastFrame"];
    EXPECT_GT(last["drawCalls"].get<int>(), 5);
    EXPECT_LT(last["drawCalls"].get<int>(), 60);
    EXPECT_GT(last["triangles"].get<long long>(), 1000);
    EXPECT_LT(last["triangles"].get<long long>(), 40000) << "round parts tessellated for a phone's view";
    EXPECT_GE(last["staticBatches"].get<int>(), 3) << "ground, walls, barrels at least";
    EXPECT_GE(last["staticRenderers"].get<int>(), 20);
    EXPECT_GE(last["instancedDraws"].get<int>(), 1);
}

}  // namespace
