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

// Level 1 won by its script (at the default window: its touches are in pixels): the exit's glow comes
// on as the door opens after the last guard; while the creature picks up the coins in the south the exit
// lies beyond the top and the arrow points to it; on the way out the exit is in view and no arrow is needed.
TEST(WayOutReplay, TheArrowPointsToTheOpenExitOnlyWhileItIsOffScreen) {
    struct Case {
        int frames;
        bool arrow, glow;
    };
    const Case cases[] = {{1400, false, false}, {1800, true, true}, {2200, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("at frame " + std::to_string(c.frames));
        const Replay run("level1-win.json", {.scene = "Level1", .frames = c.frames});
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(Active(run, "LevelCanvas/EdgeMarkers/ExitArrow"), c.arrow);
        EXPECT_EQ(Active(run, "ExitDoor/Glow"), c.glow);
    }
}

// The win at 46.1 s brings the card; 2.6 s later the iris closes and Level 2 loads behind it.
TEST(WayOutReplay, AWinShowsTheCardThenTheIrisThenTheNextLevel) {
    const Replay card("level1-win.json", {.scene = "Level1", .frames = 2340});
    EXPECT_EQ(card.state["activeScene"], "Level1");
    EXPECT_TRUE(Active(card, "LevelTransitionCanvas/WonLevelCard/Panel"));
    const Replay next("level1-win.json", {.scene = "Level1", .frames = 2490});
    EXPECT_EQ(next.state["activeScene"], "Level2");
    EXPECT_EQ(next.Count("WonLevelCard.OnFinished"), 1);
}

}  // namespace
