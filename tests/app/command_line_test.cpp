#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"

namespace fs = std::filesystem;

namespace {

std::vector<const char*> Argv(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"velmora"};
    for (auto& a : args) argv.push_back(a.c_str());
    return argv;
}

std::vector<std::string> ReadLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velmora_cli_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int RunWith(const std::vector<std::string>& args) {
        App::AppOptions options;
        std::string message;
        int exitCode = 0;
        auto argv = Argv(args);
        if (!App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, message, exitCode)) return exitCode;
        return App::Run(options);
    }
    fs::path dir;
};

TEST_F(CommandLineTest, DemoTraceHasTheDocumentedFormat) {
    const fs::path trace = dir / "trace.jsonl";
    const fs::path dump = dir / "state.json";
    ASSERT_EQ(RunWith({"--headless", "--scene", "Demo", "--frames", "120", "--fixed-dt", "0.02", "--trace",
                       trace.string(), "--dump-state", dump.string(), "--data-dir", dir.string(), "--seed", "1"}),
              0);
    const auto lines = ReadLines(trace);
    ASSERT_FALSE(lines.empty());
    std::vector<int> pulses;
    bool spinFinished = false;
    for (const auto& line : lines) {
        const auto j = nlohmann::json::parse(line);
        ASSERT_TRUE(j.contains("frame") && j.contains("time") && j.contains("realtime") && j.contains("event") &&
                    j["args"].is_array())
            << line;
        if (j["event"] == "DemoBeacon.OnPulse") pulses.push_back(j["args"][0].get<int>());
        if (j["event"] == "DemoBeacon.OnSpinFinished") spinFinished = true;
    }
    // 120 frames of 0.02 s: a pulse every 0.5 s of game time, the 2 s spin tween finishes once.
    EXPECT_EQ(pulses, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(spinFinished);
    const auto first = nlohmann::json::parse(lines.front());
    // The routine starts in the first frame (game time 0.02) and waits 0.5 s.
    EXPECT_EQ(first["frame"], 26);
    EXPECT_NEAR(first["time"].get<double>(), 0.52, 1e-5);

    std::ifstream in(dump);
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["frame"], 120);
    EXPECT_EQ(state["activeScene"], "Demo");
    EXPECT_NEAR(state["realtime"].get<double>(), 2.4, 1e-4);
    ASSERT_TRUE(state["objects"].is_array());
    bool beaconListed = false;
    for (const auto& object : state["objects"]) beaconListed |= object["path"] == "Beacon";
    EXPECT_TRUE(beaconListed);
}

TEST_F(CommandLineTest, MalformedSceneEndsWithItsErrorAndANonZeroStatus) {
    fs::create_directories(dir / "assets/scenes");
    std::ofstream(dir / "assets/scenes/scenes.json") << R"({"scenes": ["Bad"]})";
    std::ofstream(dir / "assets/scenes/Bad.json") << R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})";
    testing::internal::CaptureStderr();
    const int status = RunWith({"--headless", "--frames", "3", "--assets", (dir / "assets").string(), "--data-dir", dir.string()});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
    EXPECT_NE(err.find("NoSuchThing"), std::string::npos) << err;
}

TEST_F(CommandLineTest, BadOptionValuesAreRejected) {
    struct Case {
        std::vector<std::string> args;
    };
    for (const Case& c : {Case{{"--frames", "-3"}}, Case{{"--fixed-dt", "abc"}}, Case{{"--window", "12x"}},
                          Case{{"--ads", "maybe"}}, Case{{"--input", "/no/such/file.json"}}, Case{{"--bogus"}}}) {
        App::AppOptions options;
        std::string message;
        int exitCode = 0;
        auto argv = Argv(c.args);
        EXPECT_FALSE(App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, message, exitCode))
            << c.args[0];
        EXPECT_NE(exitCode, 0) << c.args[0];
        EXPECT_FALSE(message.empty()) << c.args[0];
    }
}

TEST_F(CommandLineTest, UnknownStartSceneIsAnError) {
    testing::internal::CaptureStderr();
    EXPECT_NE(RunWith({"--headless", "--scene", "Nowhere", "--frames", "1", "--data-dir", dir.string()}), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Nowhere"), std::string::npos);
}

}  // namespace
