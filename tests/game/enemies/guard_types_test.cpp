/*
 * Checks how the guard types react to seeing and losing the player, to the player's death and
 * revival, and to their own death. Most tests raise a cone's event by hand, which switches the
 * guard's behaviour at once, and then step the clock to just before and just after the delay under
 * test. The player is often moved between the events, so that a destination shows which moment's
 * position the guard remembered. Counters in the fixture record announcements, deaths and the
 * clearing of the level.
 */
#include <gtest/gtest.h>

#include "GuardScene.h"
#include "engine/data/StateDump.h"
#include "game/enemies/states/MeleeAttackingBehavior.h"

using namespace Test;
using Engine::Vector3;

namespace {

// Unless a case says otherwise the guards are blind (view distance 0) and their cones' reports are
// raised by hand at exact times.
void See(VisionSector& eyes) { eyes.InstanceOnPlayerDetected.Invoke(); }
// Raises the instance event alone, as if the cone had just lost the player; the guard's handler
// runs inside this call.
void Lose(VisionSector& eyes) { eyes.InstanceOnPlayerUndetected.Invoke(); }

TEST_F(GuardScene, ReachIsBelowHalfAMetreOrBelowElevenTenthsOfTheStoppingDistance) {
    struct Case {
        float stoppingDistance, distance;
        bool inReach;
    };
    // The limit is the larger of 0.5 and 1.1 times the stopping distance, and lies itself out of
    // reach. For 1 that is 1.1; for 0.2 the product is 0.22, so 0.5 decides.
    const Case cases[] = {
        {1, 1.09f, true}, {1, 1.1f, false}, {0.2f, 0.49f, true}, {0.2f, 0.5f, false}, {0, 0.3f, true}};
    ASSERT_EQ(Load({Guard({})}), "");
    Step(0.02f);
    Controller().SetBehavior(EnemyBehaviors::MeleeAttacking);
    const auto* melee = dynamic_cast<MeleeAttackingBehavior*>(Controller().CurrentBehaviorObject());
    ASSERT_NE(melee, nullptr);
    // The clock does not move in this loop: the same behaviour object answers for all cases and
    // has to read the distances afresh on each call.
    for (const Case& c : cases) {
        Agent().stoppingDistance = c.stoppingDistance;
        MovePlayer({c.distance, 0, 0});
        EXPECT_EQ(melee->IsCloseToPlayer(), c.inReach) << "stopping " << c.stoppingDistance << ", at " << c.distance;
    }
}

// The player stands in front of the guard, in its cone and within reach: the guard sees it, swings
// once its attack cooldown has passed, and the blow lands on the swing's hit frame.
TEST_F(GuardScene, ASwingOnlyHurtsAPlayerStillInReachAtItsHitFrame) {
    for (const bool stepsAway : {false, true}) {
        SCOPED_TRACE(stepsAway ? "steps away during the swing" : "stays");
        ASSERT_EQ(Load({Guard({.stoppingDistance = 1, .viewDistance = 5})}, {0, 0, 0.9f}), "");
        Step(0.02f);
        EXPECT_EQ(Behavior(), EnemyBehaviors::MeleeAttacking);
        EXPECT_TRUE(Enemy()->IsPlayerDetected());
        auto* animator = Find("Guard")->GetComponent<Engine::Animator>();
        // Waits at most 100 frames, 2 s, for the swing to begin; if it never does, the assertion
        // below reports it.
        for (int frame = 0; frame < 100 && animator->CurrentState(0) != "Attack01"; ++frame) Step(0.02f);
        ASSERT_EQ(animator->CurrentState(0), "Attack01");
        // At 2.5 m the player is out of the 1.1 m reach but still within the view distance of 5 m,
        // so the miss comes from the distance at the hit frame and not from losing sight.
        if (stepsAway) MovePlayer({0, 0, 2.5f});
        StepFor(0.3f);
        EXPECT_FLOAT_EQ(Player().healthComponent().Health(), stepsAway ? 100 : 100 - settings.EnemyMeleeDamage);
    }
    // Describes the guard of the last case, where the player stepped away yet is still in view,
    // hence the detection flag of true.
    const nlohmann::json play = Engine::StateDump::Describe(*Find("Guard"))["play"];
    EXPECT_EQ(play["BehaviorController"]["behavior"], "MeleeAttacking") << play.dump();
    EXPECT_EQ(play["EnemyMelee"]["health"], 100);
    EXPECT_EQ(play["EnemyMelee"]["isPlayerDetected"], true);
}

TEST_F(GuardScene, AMeleeGuardSearchesOnlyAfterLosingThePlayerForHalfASecond) {
    struct Case {
        const char* what;
        float seenAgainAfter;  // seconds after losing it; 0 for never
        EnemyBehaviors at06;
    };
    const Case cases[] = {{"seen again after 0.4 s", 0.4f, EnemyBehaviors::MeleeAttacking},
                          {"not seen again", 0, EnemyBehaviors::Searching}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Load({Guard({})}), "");
        StepTo(1);
        MovePlayer({2, 0, -3});
        See(Eyes());
        ASSERT_EQ(Behavior(), EnemyBehaviors::MeleeAttacking);
        // Moved before the loss is reported, so that the place of the sighting and the place of
        // the loss differ and the final check can tell them apart.
        MovePlayer({-2, 0, -4});
        Lose(Eyes());
        if (c.seenAgainAfter > 0) {
            StepTo(1 + c.seenAgainAfter);
            // This sighting at 1.4 s comes before the half second is over and has to cancel the
            // search that was due at 1.5 s.
            See(Eyes());
        }
        StepTo(1.6);
        EXPECT_EQ(Behavior(), c.at06);
    }
    // Looks at the level left by the last case, the one that ends in a search, so the order of the
    // cases matters.
    EXPECT_NEAR(glm::length(Agent().destination() - Vector3(2, 0, -3)), 0, 0.05f) << "walks to where it saw the player";
}

TEST_F(GuardScene, AShooterFiresOnTheRhythmThenWalksToWhereItFirstSawThePlayer) {
    ASSERT_EQ(Load({Guard({.type = "EnemyShooter", .gun = true})}), "");
    StepTo(1);
    auto* gun = Find("Guard")->GetComponent<CountingGun>();
    // The gun carries the damage from the settings without the level data naming it.
    EXPECT_EQ(gun->damage, settings.EnemyBulletDamage);
    EXPECT_TRUE(Find("Guard")->GetComponent<AnimationScript>()->HasRifle());
    MovePlayer({3, 0, -3});
    See(Eyes());
    MovePlayer({-3, 0, -4});  // the spot stays the one of the detection
    // Sighted at 1 s, the shooter has not fired at 1.5 s and has one frame later, which makes its
    // attack cooldown half a second.
    StepTo(1.5);
    EXPECT_EQ(gun->shots, 0) << "the first shot one attack cooldown after the start";
    StepTo(1.52);
    EXPECT_EQ(gun->shots, 1);
    // A dot product above 0.95 allows about 18 degrees between the facing and the direction to the
    // player's present position. Aim follows the player, while the remembered spot does not.
    EXPECT_GT(glm::dot(Find("Guard")->transform().forward(), glm::normalize(Vector3(-3, 0, -4))), 0.95f)
        << "turned to the player";
    StepTo(1.6);
    Lose(Eyes());
    // The loss at 1.6 s ends the shooting half a second later, at about 2.1 s. The second shot
    // falls inside that span, so it is fired although the player is already out of sight.
    StepTo(2.06);
    EXPECT_EQ(gun->shots, 2) << "keeps firing until its type ends the shooting";
    EXPECT_EQ(Behavior(), EnemyBehaviors::Shooting);
    StepTo(2.12);
    EXPECT_EQ(Behavior(), EnemyBehaviors::Searching);
    EXPECT_NEAR(glm::length(Agent().destination() - Vector3(3, 0, -3)), 0, 0.05f);
}

TEST_F(GuardScene, AfterThePlayerDiesMeleeGuardsPatrolAndGunnersGuardHalfASecondLaterUntilTheRevive) {
    ASSERT_EQ(Load({Route("RouteA", {{0, 0, 0}, {5, 0, 0}}), Guard({.name = "Melee", .route = "RouteA"}),
                    Guard({.name = "Shooter", .type = "EnemyShooter", .position = {3, 0, 0}, .gun = true}),
                    Guard({.name = "Sniper", .type = "EnemyGuardSniper", .position = {-3, 0, 0}, .gun = true})}),
              "");
    StepTo(1);
    for (const char* name : {"Melee", "Shooter", "Sniper"}) See(Eyes(name));
    EXPECT_EQ(Behavior("Melee"), EnemyBehaviors::MeleeAttacking);
    EXPECT_EQ(Behavior("Shooter"), EnemyBehaviors::Shooting);
    EXPECT_EQ(Behavior("Sniper"), EnemyBehaviors::Shooting);
    // The game is over within this call; the guards react later, half a second after 1 s, which
    // the checks at 1.48 and 1.52 enclose.
    Player().Damage(1000);
    ASSERT_TRUE(GameManager::IsGameOver);
    StepTo(1.48);
    EXPECT_EQ(Behavior("Melee"), EnemyBehaviors::MeleeAttacking);
    StepTo(1.52);
    EXPECT_EQ(Behavior("Melee"), EnemyBehaviors::Patroling);
    EXPECT_EQ(Behavior("Shooter"), EnemyBehaviors::Guard);
    EXPECT_EQ(Behavior("Sniper"), EnemyBehaviors::Guard);

    See(Eyes("Melee"));
    EXPECT_EQ(Behavior("Melee"), EnemyBehaviors::Patroling) << "a dead player is not reacted to";
    // The revival makes the guards listen again, so the same event that was ignored a moment ago
    // starts an attack.
    GameManager::Instance()->Revive();
    See(Eyes("Melee"));
    EXPECT_EQ(Behavior("Melee"), EnemyBehaviors::MeleeAttacking);
    GameManager::Instance()->Revive();  // a second revive does not connect twice
    // Checks the flag and not the behaviour, since a melee guard waits half a second after a loss
    // before it searches.
    Lose(Eyes("Melee"));
    EXPECT_FALSE(Enemy("Melee")->IsPlayerDetected());
}

// The first sighting starts a flight even in the first 2 s of the clock.
TEST_F(GuardScene, AFleerStartsANewFlightAtMostEveryTwoSeconds) {
    ASSERT_EQ(Load({Guard({.type = "EnemyFleer"})}), "");
    StepTo(0.5);
    See(Eyes());
    // Both flights read as Fleeing, so the address of the behaviour object is what tells a new
    // flight from a continued one.
    const BaseBehavior* flight = Controller().CurrentBehaviorObject();
    EXPECT_EQ(Behavior(), EnemyBehaviors::Fleeing);
    Lose(Eyes());
    EXPECT_EQ(Behavior(), EnemyBehaviors::Fleeing);
    // Exactly 2 s after the flight began at 0.5 s does not yet count as elapsed; 2.52 s does. The
    // sighting in between is still recorded as a detection, though it starts no flight.
    StepTo(2.5);
    See(Eyes());
    EXPECT_EQ(Controller().CurrentBehaviorObject(), flight) << "within 2 s of the last";
    EXPECT_TRUE(Enemy()->IsPlayerDetected());
    Lose(Eyes());
    StepTo(2.52);
    See(Eyes());
    EXPECT_NE(Controller().CurrentBehaviorObject(), flight);
}

TEST_F(GuardScene, AGuardDiesOnceHoweverItIsKilledAndTheLastDeathClearsTheLevel) {
    struct Case {
        const char* what;
        int blasts;
        bool hit;  // a lethal hit first
    };
    const Case cases[] = {
        {"two blasts", 2, false}, {"a hit, then a blast", 1, true}, {"a blast, then a hit", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Load({Guard({}), Guard({.name = "Other", .position = {6, 0, 0}})}), "");
        Step(0.02f);
        // Two announcements are expected in every case, so the counters start anew with each load.
        ASSERT_EQ(announced, 2);
        ASSERT_EQ(GameManager::Instance()->EnemyCount(), 2);
        if (c.hit) Enemy()->Damage(1000);
        // A blast kills after a delay that grows with distance. Two blasts in the same frame are
        // both pending at once, and just one death may come of them.
        for (int i = 0; i < c.blasts; ++i) Enemy()->GetExploded({2, 0, 0}, 3);
        // Long enough for the blast's delay, so in the last case the hit strikes a guard that is
        // already dead.
        StepFor(0.3f);
        if (!c.hit) Enemy()->Damage(1000);
        EXPECT_TRUE(Enemy()->IsDead());
        EXPECT_EQ(Enemy()->healthComponent().Health(), 0) << "the health record reads dead however death came";
        EXPECT_TRUE(Enemy()->healthComponent().IsDead());
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(cleared, 0);
        // One blow of the player's damage taken by the health record itself is enough, and it must
        // lead to the same death count. Only with this second death is the level cleared.
        Enemy("Other")->healthComponent().Hit(settings.PlayerDamage);  // the player's attack
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(cleared, 1);
    }
}

TEST_F(GuardScene, ABlastReachesNearerGuardsFirstInRealTime) {
    ASSERT_EQ(Load({Guard({}), Guard({.name = "Far", .position = {6, 0, 0}})}), "");
    Step(0.02f);
    Engine::Time::SetTimeScale(0.2f);
    Enemy()->GetExploded({-2, 0, 0}, 3);
    Enemy("Far")->GetExploded({-2, 0, 0}, 3);
    // At a time scale of 0.2 this is 0.044 s of game time, so a delay counted in game time would
    // not be over yet.
    StepFor(0.22f);
    EXPECT_TRUE(Enemy()->IsDead()) << "2 m: 0.2 s of real time";
    EXPECT_FALSE(Enemy("Far")->IsDead());
    // The far guard is 8 m from the blast, which at 0.1 s per metre makes 0.8 s; 0.22 + 0.6 = 0.82
    // s is just past that.
    StepFor(0.6f);
    EXPECT_TRUE(Enemy("Far")->IsDead());
}

}  // namespace
