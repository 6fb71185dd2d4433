#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

// From an empty save (no money, so no upgrade), the autopilot wins every shipped level on its own.
TEST_F(AutoplayTest, WinsEveryShippedLevelFromAFreshSave) {
    std::string table = "level    result  game s  kills  deaths\n";
    for (const std::string& level : ::Test::ShippedLevels()) {
        SCOPED_TRACE(level);
        // 10 minutes of real time at most: a stuck pilot fails instead of hanging.
        ASSERT_EQ(Run({"--headless", "--scene", level, "--fixed-dt", "0.02", "--seed", "1", "--autoplay", "1", "--frames",
                       "30000", "--data-dir", (dir / level).string()}),
                  0);
        // No std::regex: GCC 12 warns inside it under the sanitizer build's -O1, which -Werror stops.
        const std::string prefix = "autoplay: " + level + " won: ";
        const std::size_t at = out.find(prefix);
        float seconds = 0;
        int kills = 0, deaths = 0;
        const bool win = at != std::string::npos &&
                         std::sscanf(out.c_str() + at + prefix.size(), "%f s of game time, %d kills, %d deaths", &seconds, &kills, &deaths) == 3;
        EXPECT_TRUE(win) << out;
        char row[128];
        if (win) std::snprintf(row, sizeof row, "%-8s %-7s %6.1f %6d %7d\n", level.c_str(), "win", seconds, kills, deaths);
        else std::snprintf(row, sizeof row, "%-8s %-7s %6s %6s %7s\n", level.c_str(), "loss", "-", "-", "-");
        table += row;
    }
    std::printf("%s", table.c_str());
}

// From a cold start the autopilot presses through the menu as a player does and wins the first level.
TEST_F(AutoplayTest, StartsFromTheSplashAndPressesPlayInTheMenu) {
    ASSERT_EQ(Run({"--headless", "--fixed-dt", "0.02", "--seed", "1", "--autoplay", "1", "--frames", "30000", "--data-dir",
                   dir.string()}),
              0);
    EXPECT_NE(out.find("autoplay: Level1 won"), std::string::npos) << out;
}

// A recording of an autopilot run over a level change, replayed headless without --fixed-dt (the
// recording's own steps) and without --seed (its own), ends in the very same state. Each run has a
// process of its own, as a player's recording and its replay do (the physics world lives for the
// process, so a second run in one process may part from the first once bodies pile up).
TEST_F(AutoplayTest, ARecordedRunReplaysToTheSameState) {
    const auto record = dir / "run.json", first = dir / "recorded.json", second = dir / "replayed.json";
    ASSERT_EQ(Run({"--headless", "--scene", "Level1", "--fixed-dt", "0.02", "--seed", "7", "--autoplay", "2", "--record",
                   record.string(), "--dump-state", first.string(), "--data-dir", (dir / "a").string()},
                  true),
              0);
    ASSERT_NE(out.find("autoplay: Level2 won"), std::string::npos) << out;
    ASSERT_EQ(Run({"--headless", "--scene", "Level1", "--input", record.string(), "--dump-state", second.string(), "--data-dir",
                   (dir / "b").string()},
                  true),
              0);
    EXPECT_EQ(out.find("autoplay"), std::string::npos) << "the replay plays by itself: " << out;
    const std::string a = ReadFile(first), b = ReadFile(second);
    ASSERT_NE(a.find("\"activeScene\": \"Level2\""), std::string::npos);
    EXPECT_NE(a.find("\"seed\": 7"), std::string::npos);
    EXPECT_EQ(a, b);
}

}  // namespace
