/*
 * Asks the reach cue how it would mark a guard for a creature at various places around it. A
 * loaded scene supplies the guard, a wall post, the cue and the attack component. Classify returns
 * whether the guard is marked at all and reports the kind of mark through its last argument, so
 * the look is compared only when the answer is true.
 */
#include <gtest/gtest.h>

#include "../enemies/GuardScene.h"
#include "game/feel/ReachCue.h"
#include "game/player/PlayerAttackComponent.h"

using Engine::Vector3;
using Game::Feel::ReachCue;
using Look = ReachCue::Look;
using nlohmann::json;

namespace {

class ReachCueTest : public Test::GuardScene {
protected:
    // A guard at the origin looking along +z, a cue beside it, and a post at (0.5, -0.5), behind its right.
    ReachCue& Make(float viewDistance) {
        // The reach is set before the scene loads. At 1.6, a creature at (1, 0, -1), about 1.41
        // away, is still within it.
        settings.PlayerAttackRadius = 1.6f;
        const std::string error =
            Load({Guard({.viewDistance = viewDistance}),
                  {{"name", "Wall"},
                   {"layer", "Obstacle"},
                   {"position", {0.5, 0.5, -0.5}},
                   {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {0.25, 1, 0.25}}}}}}}},
                  {{"name", "Cue"}, {"components", {{{"type", "ReachCue"}}}}}});
        EXPECT_EQ(error, "");
        Find("Player")->AddComponent<PlayerAttackComponent>();  // whose obstacles stop a dash
        Step(0.02f);
        return *Find("Cue")->GetComponent<ReachCue>();
    }
};

TEST_F(ReachCueTest, AGuardShowsItsBackTheReachFromBehindAndWhyItsFrontDoesNothing) {
    // A view distance of 0 keeps the guard from seeing the creature, so Blocked cannot hide the
    // other looks.
    ReachCue& cue = Make(0);
    struct Case {
        const char* where;
        Vector3 creature;
        bool marked;
        Look look;
    };
    // The two diagonal places lie equally far behind the guard. The line from (1, -1) to the
    // origin runs through the post at (0.5, -0.5), while the one from (-1, -1) misses it, so only
    // the post can make the difference.
    const Case cases[] = {
        {"right behind, within reach", {0, 0, -1.2f}, true, Look::Ready},
        {"behind but beyond the dash", {0, 0, -2.5f}, true, Look::Hint},
        {"in front, within reach", {0, 0, 1.2f}, true, Look::Hint},
        {"behind and within reach, the post between", {1, 0, -1}, true, Look::Hint},
        {"behind and within reach, clear of the post", {-1, 0, -1}, true, Look::Ready},
        {"far away", {0, 0, -8}, false, Look::Hint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Look look = Look::Hint;
        EXPECT_EQ(cue.Classify(*Enemy<BaseEnemy>(), c.creature, look), c.marked);
        if (c.marked) {
            EXPECT_EQ(look, c.look);
        }
    }
}

TEST_F(ReachCueTest, AConeHoldingTheCreatureMarksTheGuardBlockedAndAFallenGuardNothing) {
    ReachCue& cue = Make(6);
    Find("Player")->transform().SetPosition({0, 0, 2});
    StepFor(0.2f);
    ASSERT_TRUE(Eyes().isPlayerInSector()) << "the guard looks at the creature";
    Look look = Look::Hint;
    // The creature is in front and 2 away, beyond the reach of 1.6, which would give a Hint by
    // itself; being seen takes precedence.
    EXPECT_TRUE(cue.Classify(*Enemy<BaseEnemy>(), {0, 0, 2}, look));
    EXPECT_EQ(look, Look::Blocked);
    Enemy<BaseEnemy>()->Damage(1e6f);
    Step(0.02f);
    EXPECT_FALSE(cue.Classify(*Enemy<BaseEnemy>(), {0, 0, 2}, look));
}

}  // namespace
