#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppRunTest.h"

namespace fs = std::filesystem;

namespace {

using StartPlayReplay = Test::AppRunTest;

// A cold start plays the splash, fades to the menu, and the play press goes through the cut-out cube
// and the fade into Level 1, which starts at the first touch.
TEST_F(StartPlayReplay, TheSplashTheMenuAndThePlayPressLeadIntoLevelOne) {
    const fs::path trace = dir / "trace.jsonl", dump = dir / "state.json";
    ASSERT_EQ(RunWith({"--headless", "--fixed-dt", "0.02", "--input", ExampleScript("start-play.json"), "--trace",
                       trace.string(), "--dump-state", dump.string(), "--data-dir", (dir / "data").string()}),
              0);
    const std::vector<std::string> milestones{"AppStart.OnSplashScreenShown",
                                              "LoadScreen.OnLoaderShown FadeInOut",
                                              "SceneSystem.OnSceneStartLoading",
                                              "SceneSystem.OnSceneUnloaded _Loader",
                                              "SceneSystem.OnSceneFullReady",
                                              "LoadScreen.OnLoaderHiden FadeInOut",
                                              "MainMenuCanvas.OnPlayPressed",
                                              "LoadScreen.OnLoaderShown CutoutCube",
                                              "SceneSystem.OnSceneStartLoading",
                                              "GlobalEventsManager.OnLevelSceneStartLoading",
                                              "SceneSystem.OnSceneUnloaded MainMenu",
                                              "SceneSystem.OnSceneFullReady",
                                              "SceneSystem.OnSceneUnloaded GameScene",
                                              "LoadScreen.OnLoaderHiden FadeInOut",
                                              "PlayerInput.OnFirstInput",
                                              "GameManager.OnGamePlayStarted"};
    std::vector<std::string> seen;
    double splash = -1, fadeStarts = -1;
    for (const std::string& line : ReadLines(trace)) {
        const auto j = nlohmann::json::parse(line);
        std::string event = j["event"];
        if (!j["args"].empty() && j["args"][0].is_string()) event += " " + j["args"][0].get<std::string>();
        if (std::find(milestones.begin(), milestones.end(), event) == milestones.end()) continue;
        seen.push_back(event);
        if (event == "AppStart.OnSplashScreenShown") splash = j["realtime"];
        if (event == "SceneSystem.OnSceneStartLoading" && fadeStarts < 0) fadeStarts = j["realtime"];
    }
    EXPECT_EQ(seen, milestones);
    // The splash lasts its second, then the fade of half a second covers it before the menu loads.
    EXPECT_NEAR(fadeStarts - splash, 1.5, 0.05);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dump))["activeScene"], "Level1");
}

// Once the app start has run, the engine log keeps only errors: a menu that cannot be loaded is still
// named on the terminal, and the run fails.
TEST_F(StartPlayReplay, ALoadErrorAfterTheStartIsStillSaid) {
    fs::create_directories(dir / "assets/scenes");
    std::ofstream(dir / "assets/scenes/scenes.json") << R"({"scenes": ["_Loader", "MainMenu"]})";
    std::ofstream(dir / "assets/scenes/_Loader.json")
        << R"({"objects": [{"name": "AppStart", "components": [{"type": "AppStart", "fields": {"_splashScreenDurationTime": 0.1, "_sceneNameToLoad": "MainMenu"}}]}]})";
    std::ofstream(dir / "assets/scenes/MainMenu.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})";
    testing::internal::CaptureStderr();
    const int status = RunWith({"--headless", "--fixed-dt", "0.02", "--frames", "30", "--assets",
                                (dir / "assets").string(), "--data-dir", (dir / "data").string()});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("MainMenu.json"), std::string::npos) << err;
    EXPECT_NE(err.find("NoSuchThing"), std::string::npos) << err;
    EXPECT_EQ(err.find("[warning]"), std::string::npos) << "warnings are off after the start:\n" << err;
}

}  // namespace
