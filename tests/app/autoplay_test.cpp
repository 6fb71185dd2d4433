#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "AppRunTest.h"
#include "ShippedLevels.h"

namespace {

class AutoplayTest : public Test::AppRunTest {
protected:
    // The run's exit status; what it printed lands in `out`.
    int Run(const std::vector<std::string>& args, bool child = false) {
        testing::internal::CaptureStdout();
        const int status = child ? RunInChild(args) : RunWith(args);
        out = testing::internal::GetCapturedStdout();
        return status;
    }
    std::string out;
};

// The seeds every shipped level is played with: each seed gives the cones other blinking offsets.
// Under the sanitizers (several times slower) seed 1 only; the others run in every plain build.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_SANITIZED 1
#endif
#endif
#ifdef VELMORA_SANITIZED
const auto kSeeds = ::testing::Values(1u);
#else
const auto kSeeds = ::testing::Values(1u, 2u, 3u, 4u, 5u);
#endif

// A won level's canvases go with it (the next level loads straight away, past the scene setup that
// clears them otherwise): after three wins in one run, one game canvas is left, not three.
TEST_F(AutoplayTest, AWonLevelsCanvasesGoWithIt) {
    const auto dump = dir / "dump.json";
    ASSERT_EQ(Run({"--headless", "--fixed-dt", "0.02", "--seed", "1", "--autoplay", "3", "--frames", "30000",
                   "--data-dir", (dir / "data").string(), "--dump-state", dump.string()}),
              0);
    const nlohmann::json state = nlohmann::json::parse(ReadFile(dump));
    EXPECT_EQ(state["activeScene"], "Level3");
    int canvases = 0;
    for (const nlohmann::json& object : state["objects"]) canvases += object["path"] == "UIManager/GameCanvas";
    EXPECT_EQ(canvases, 1);
}

// From the real start (splash, menu, play) the pilot plays the game-over card as a player would: it
// revives through the rewarded ad when one is offered, closing the ad once it has paid, else it
// restarts the level; either way it goes on to win. Level 17 kills the creature once with seed 3.
TEST_F(AutoplayTest, FromTheRealStartALossIsRevivedThroughTheAdOrRestarted) {
    struct Case {
        const char* ads;
        std::vector<std::string> flow;
    };
    const Case cases[] = {
        {"fill",
         {"GameManager.OnGameOver loss", "AdManager.OnAdOpen", "GameOverScreen.OnRevive",
          "GameManager.OnGameOver win"}},
        {"nofill", {"GameManager.OnGameOver loss", "GameOverScreen.OnDismiss", "GameManager.OnGameOver win"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        const auto trace = dir / (std::string(c.ads) + ".jsonl");
        ASSERT_EQ(Run({"--headless", "--fixed-dt", "0.02", "--seed", "3", "--autoplay", "1", "--level", "17", "--ads",
                       c.ads, "--frames", "30000", "--data-dir", (dir / c.ads).string(), "--trace", trace.string()}),
                  0);
        EXPECT_NE(out.find("autoplay: Level17 won:"), std::string::npos) << out;
        std::vector<std::string> flow;
        std::istringstream lines(ReadFile(trace));
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json raise = nlohmann::json::parse(line);
            const std::string event = raise["event"];
            if (event == "GameManager.OnGameOver")
                flow.push_back(event + (raise["args"][0].get<bool>() ? " win" : " loss"));
            else if (event == "AdManager.OnAdOpen" || event.rfind("GameOverScreen.", 0) == 0)
                flow.push_back(event);
        }
        EXPECT_EQ(flow, c.flow);
    }
}

class AutoplaySeedTest : public AutoplayTest, public ::testing::WithParamInterface<unsigned> {};

// From an empty save (no money, so no upgrade), the autopilot wins every shipped level on its own.
TEST_P(AutoplaySeedTest, WinsEveryShippedLevelFromAFreshSave) {
    static const std::regex won(R"(autoplay: (\w+) won: ([0-9.]+) s of game time, (\d+) kills, (\d+) deaths)");
    const std::string seed = std::to_string(GetParam());
    std::string table = "seed " + seed + "\nlevel    result  game s  kills  deaths\n";
    for (const std::string& level : ::Test::ShippedLevels()) {
        SCOPED_TRACE(level);
        // 10 minutes of real time at most: a stuck pilot fails instead of hanging.
        ASSERT_EQ(Run({"--headless", "--scene", level, "--fixed-dt", "0.02", "--seed", seed, "--autoplay", "1",
                       "--frames", "30000", "--data-dir", (dir / level).string()}),
                  0);
        std::smatch m;
        const bool win = std::regex_search(out, m, won) && m[1] == level;
        EXPECT_TRUE(win) << out;
        char row[128];
        std::snprintf(row, sizeof row, "%-8s %-7s %6s %6s %7s\n", level.c_str(), win ? "win" : "loss",
                      win ? m[2].str().c_str() : "-", win ? m[3].str().c_str() : "-", win ? m[4].str().c_str() : "-");
        table += row;
    }
    std::printf("%s", table.c_str());
}
INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySeedTest, kSeeds,
                         [](const auto& param) { return "Seed" + std::to_string(param.param); });

// A run the autopilot ends before its --frames still writes the screenshot asked for: its last frame.
// A run asked for a screenshot draws every frame: the level the autopilot wins soonest, in a small window.
TEST_F(AutoplayTest, ARunEndedByItsWinsWritesTheScreenshotOfItsLastFrame) {
    const auto shot = dir / "shot.png";
    ASSERT_EQ(
        Run({"--headless", "--scene", "Level15", "--fixed-dt", "0.02", "--seed", "1", "--autoplay", "1", "--frames",
             "30000", "--window", "180x320", "--data-dir", dir.string(), "--screenshot", shot.string()}),
        0);
    ASSERT_NE(out.find("autoplay: Level15 won"), std::string::npos) << out;
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
}

// From a cold start the autopilot presses through the menu as a player does and wins the first level.
TEST_F(AutoplayTest, StartsFromTheSplashAndPressesPlayInTheMenu) {
    ASSERT_EQ(Run({"--headless", "--fixed-dt", "0.02", "--seed", "1", "--autoplay", "1", "--frames", "30000",
                   "--data-dir", dir.string()}),
              0);
    EXPECT_NE(out.find("autoplay: Level1 won"), std::string::npos) << out;
}

// The menu's play press puts the finger down while the loader still covers the level, over UI that
// keeps that touch from the joystick: the pilot lifts it and touches again, so play starts as soon as
// the loader has gone (it held that first touch for seconds, and once for hours of game time).
TEST_F(AutoplayTest, ATouchTheJoystickDidNotTakeIsLiftedAndPlayStartsWhenTheLoaderGoes) {
    const auto trace = dir / "trace.jsonl";
    ASSERT_EQ(Run({"--headless", "--fixed-dt", "0.02", "--seed", "1", "--autoplay", "1", "--frames", "30000",
                   "--data-dir", dir.string(), "--trace", trace.string()}),
              0);
    std::istringstream lines(ReadFile(trace));
    long hidden = -1, started = -1;
    for (std::string line; started < 0 && std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] == "LoadScreen.OnLoaderHiden") hidden = event["frame"];
        if (event["event"] == "GameManager.OnGamePlayStarted") started = event["frame"];
    }
    ASSERT_GE(hidden, 0);
    ASSERT_GT(started, hidden);
    EXPECT_LE(started - hidden, 10) << "frames from the loader going to play starting";
}

// A recording of an autopilot run over a level change, replayed headless without --fixed-dt (the
// recording's own steps) and without --seed (its own), ends in the very same state. Each run has a
// process of its own, as a player's recording and its replay do (the physics world lives for the
// process, so a second run in one process may part from the first once bodies pile up).
TEST_F(AutoplayTest, ARecordedRunReplaysToTheSameState) {
    const auto record = dir / "run.json", first = dir / "recorded.json", second = dir / "replayed.json";
    ASSERT_EQ(Run({"--headless", "--scene", "Level1", "--fixed-dt", "0.02", "--seed", "7", "--autoplay", "2",
                   "--record", record.string(), "--dump-state", first.string(), "--data-dir", (dir / "a").string()},
                  true),
              0);
    ASSERT_NE(out.find("autoplay: Level2 won"), std::string::npos) << out;
    ASSERT_EQ(Run({"--headless", "--scene", "Level1", "--input", record.string(), "--dump-state", second.string(),
                   "--data-dir", (dir / "b").string()},
                  true),
              0);
    EXPECT_EQ(out.find("autoplay"), std::string::npos) << "the replay plays by itself: " << out;
    const std::string a = ReadFile(first), b = ReadFile(second);
    ASSERT_NE(a.find("\"activeScene\": \"Level2\""), std::string::npos);
    EXPECT_NE(a.find("\"seed\": 7"), std::string::npos);
    EXPECT_EQ(a, b);
}

}  // namespace
