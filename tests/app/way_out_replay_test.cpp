#include <gtest/gtest.h>

#include <string>

#include "Replay.h"

namespace {

using Test::Replay;
using Test::ReplayOptions;

bool Active(const Replay& run, const std::string& path) {
    for (const auto& object : run.state["objects"])
        if (object["path"] == path) return object["active"].get<bool>();
    ADD_FAILURE() << "no object " << path;
    return false;
}

// Level 1 won by its script: the exit opens at 3.2 s. In a wide window the exit lies beyond the top
// and the arrow points to it; upright the whole level shows, exit and all, and no arrow is needed.
TEST(WayOutReplay, TheArrowPointsToTheOpenExitOnlyWhileItIsOffScreen) {
    struct Case {
        const char* window;
        int frames;
        bool arrow;
    };
    const Case cases[] = {{"1280x720", 100, false}, {"1280x720", 200, true}, {"400x1000", 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " at frame " + std::to_string(c.frames));
        const Replay run("level1-win.json", {.scene = "Level1", .frames = c.frames, .args = {"--window", c.window}});
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(Active(run, "LevelCanvas/EdgeMarkers/ExitArrow"), c.arrow);
        EXPECT_EQ(Active(run, "ExitDoor/Glow"), c.frames >= 160) << "the glow from the opening on";
    }
}

// The win at 8.7 s brings the card; 2.6 s later the iris closes and Level 2 loads behind it.
TEST(WayOutReplay, AWinShowsTheCardThenTheIrisThenTheNextLevel) {
    const Replay card("level1-win.json", {.scene = "Level1", .frames = 470});
    EXPECT_EQ(card.state["activeScene"], "Level1");
    EXPECT_TRUE(Active(card, "LevelTransitionCanvas/WonLevelCard/Panel"));
    const Replay next("level1-win.json", {.scene = "Level1", .frames = 620});
    EXPECT_EQ(next.state["activeScene"], "Level2");
    EXPECT_EQ(next.Count("WonLevelCard.OnFinished"), 1);
}

}  // namespace
