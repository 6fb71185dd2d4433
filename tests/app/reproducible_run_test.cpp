/*
 * Plays short headless runs with a fixed time step and checks the files they leave behind.
 * SteerSandbox does the scripted sandbox runs and returns their outputs as strings, which the
 * first test compares between runs and the second reads for the final frame. The last test starts
 * its own run with a chosen level and decodes the save to see that the level number in it stayed
 * put.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppRunTest.h"
#include "game/save/SaveBinarySerializer.h"

namespace fs = std::filesystem;

namespace {

// Holds the contents of the files, not their paths. There is a screenshot to read only when the
// caller asks for one named shot.png in the run's folder.
struct RunOutputs {
    std::string trace, dump, screenshot;
};

class ReproducibleRun : public Test::AppRunTest {
protected:
    // 150 frames of the example script: the creature is steered, unseen, so the world is in slow motion.
    RunOutputs SteerSandbox(const fs::path& folder, std::vector<std::string> extra = {}) {
        fs::create_directories(folder);
        // The folder doubles as the data folder, so runs given separate folders do not pick up
        // each other's saves.
        std::vector<std::string> args{"--headless",
                                      "--scene",
                                      "Sandbox",
                                      "--frames",
                                      "120",
                                      "--fixed-dt",
                                      "0.02",
                                      "--input",
                                      ExampleScript("steer.json"),
                                      "--data-dir",
                                      folder.string(),
                                      "--trace",
                                      (folder / "trace.jsonl").string(),
                                      "--dump-state",
                                      (folder / "state.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(RunInChild(args), 0);
        return {ReadFile(folder / "trace.jsonl"), ReadFile(folder / "state.json"), ReadFile(folder / "shot.png")};
    }
};

TEST_F(ReproducibleRun, FixedDtRunsRepeatExactlyAndRecordTheirSeed) {
    std::vector<RunOutputs> runs;
    for (int i = 0; i < 3; ++i)
        runs.push_back(
            SteerSandbox(dir / std::to_string(i), {"--screenshot", (dir / std::to_string(i) / "shot.png").string()}));
    // Two empty strings would compare equal below, so the first run must have produced an image.
    ASSERT_FALSE(runs[0].screenshot.empty());
    for (int i = 1; i < 3; ++i) {
        // Comparing inside EXPECT_TRUE keeps whole traces and binary image data out of the failure
        // message.
        EXPECT_TRUE(runs[i].trace == runs[0].trace) << "run " << i;
        EXPECT_TRUE(runs[i].dump == runs[0].dump) << "run " << i;
        EXPECT_TRUE(runs[i].screenshot == runs[0].screenshot) << "run " << i;
    }
    // The trace holds one JSON object per line, and the first one records the seed. No --seed was
    // passed to these runs, so the fixed-step default is expected here and in the dump.
    const auto firstLine = nlohmann::json::parse(runs[0].trace.substr(0, runs[0].trace.find('\n')));
    EXPECT_EQ(firstLine["event"], "Run.Start");
    EXPECT_EQ(firstLine["args"][0]["seed"], App::kFixedDtSeed);
    EXPECT_EQ(nlohmann::json::parse(runs[0].dump)["seed"], App::kFixedDtSeed);

    const auto seeded = SteerSandbox(dir / "seeded", {"--seed", "77"});
    EXPECT_EQ(nlohmann::json::parse(seeded.dump)["seed"], 77);
    // The match is on raw text, so it also pins the compact form without spaces and the seed as
    // the only argument.
    EXPECT_NE(seeded.trace.find(R"("args":[{"seed":77}])"), std::string::npos);
}

// The dump is the last frame as played, not the state after the shutdown's focus loss released the
// joystick and ended the slow motion.
TEST_F(ReproducibleRun, DumpShowsTheLastFrameBeforeShutdown) {
    const auto state = nlohmann::json::parse(SteerSandbox(dir).dump);
    // All 120 requested frames are counted, which at 0.02 s each is 2.4 s of play.
    EXPECT_EQ(state["frame"], 120);  // still steering unseen, in slow motion
    EXPECT_LT(state["timeScale"].get<double>(), 1.0);
}

TEST_F(ReproducibleRun, LevelOptionPlaysThatLevelWithoutRewritingTheSave) {
    const fs::path dump = dir / "state.json";
    ASSERT_EQ(RunWith({"--headless", "--scene", "GameScene", "--level", "2", "--frames", "5", "--fixed-dt", "0.02",
                       "--data-dir", dir.string(), "--dump-state", dump.string()}),
              0);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dump))["activeScene"], "Level2");
    const std::string saved = ReadFile(dir / "gameData.tbx");
    // An absent or empty save would prove nothing about the level number, so the test stops here.
    ASSERT_FALSE(saved.empty());
    // The span only views the bytes of saved, which must stay alive and unchanged during the call.
    const auto record = Game::Core::SaveBinarySerializer{}.Deserialize(
        std::span(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size()), "gameData.tbx");
    ASSERT_TRUE(record.has_value());
    // The record counts levels from 0, so level 2 leaking into the save would show as 1.
    EXPECT_EQ(record->LevelNumber, 0) << "--level is for this run only";
}

}  // namespace
