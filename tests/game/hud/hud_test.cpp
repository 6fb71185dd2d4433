/*
 * Drives the HUD of the level canvas by raising the static channels for health, death, revive,
 * guards and money, then reads the widgets' own fields. A test raises an event, steps time with
 * StepFor or Frame, and checks what is active and its scale, fill, colour or text. Health reaches
 * the bar as a fraction of full, a kill reaches the counter, the streak labels and the exit pop-up
 * through one channel, and money goes through MoneyManager. Many steps end just before or just
 * after a widget's delay runs out, so changing such a delay means changing the steps here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../screens/ScreenFixture.h"
#include "engine/ui/UIElementFacts.h"
#include "framework/time/TimeManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/hud/CashUI.h"
#include "game/hud/EnemyCounter.h"
#include "game/hud/KillCombinationView.h"
#include "game/hud/PlayerHealthbar.h"
#include "game/hud/PopUp.h"
#include "game/money/MoneyManager.h"
#include "game/money/Registration.h"

namespace {

// The shipped HUD of the level canvas, fed through the game's channels.
class HudTest : public Test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The money types are registered before the manager is created, and the manager exists
        // before the screens are built, so the cash label has an amount to show from its first
        // frame.
        Game::RegisterMoneyTypes();
        {
            Engine::CreationBatch batch;
            money = Engine::GameObject::Create("Money")->AddComponent<MoneyManager>();
        }
        MakeScreens();
        Frame();
    }
    // Finds a widget by its path below the HUD node of the shipped canvas; renaming a node there
    // breaks the lookup.
    template <class T>
    T& Hud(const std::string& path) {
        return Screen<T>(levelCanvas, "GameScreen/SafeArea/Hud/" + path);
    }
    PlayerHealthbar& Bar() { return Hud<PlayerHealthbar>("HealthBar"); }
    // Reports one guard death without any enemy in the scene, since the widgets listen to the
    // channel and not to an object.
    static void Kill() { BaseEnemy::OnDeath.Invoke(); }

    MoneyManager* money = nullptr;
};

TEST_F(HudTest, HitsKeepTheHealthBarUpUntilHideAfterTimeAfterTheLastAndColourItByHealth) {
    PlayerHealthbar& bar = Bar();
    EXPECT_FALSE(bar.gameObject().activeSelf()) << "hidden until the first change";
    // Hits of 0.9, 0.7 and 0.5 come 0.9 s apart, so the loop ends 2.7 s after the first. A timer
    // counting from the first hit would have hidden the bar at 2 s; finding it still up proves
    // that a new hit restarts the wait.
    for (int hit = 0; hit < 3; ++hit) {
        PlayerController::OnHealthChanged.Invoke(0.9f - 0.2f * static_cast<float>(hit));
        StepFor(0.9f);
    }
    EXPECT_TRUE(bar.gameObject().activeSelf());
    StepFor(1.05f);  // just before 2 s after the last hit
    EXPECT_FALSE(bar.Hidden());
    StepFor(0.1f);  // the shrink has started
    EXPECT_TRUE(bar.Hidden());
    // Hidden() turns true as the shrink begins, but the object goes inactive only when the shrink
    // is done, here by 2.3 s after the last hit.
    StepFor(0.25f);
    EXPECT_FALSE(bar.gameObject().activeSelf());

    PlayerController::OnHealthChanged.Invoke(0.5f);
    StepFor(0.3f);
    // Half health means the colour halfway between the two ends.
    const Engine::Color mid = Engine::Color::Lerp(bar.color1, bar.color2, 0.5f);
    EXPECT_NEAR(bar.newFill->color.r, mid.r, 1e-4);
    EXPECT_NEAR(bar.newFill->color.g, mid.g, 1e-4);
    EXPECT_FLOAT_EQ(bar.newFill->fillAmount, 0.5f);
}

TEST_F(HudTest, AHitWhileTheTrailMovesSendsItOnAtOnce) {
    PlayerHealthbar& bar = Bar();
    PlayerController::OnHealthChanged.Invoke(0.8f);
    StepFor(0.2f);  // the trail started at 0.15 and is on its way down
    const float trail = bar.oldFill->fillAmount;
    // Stops the test if the trail has not left full yet, as the comparison after the second hit
    // would then prove nothing.
    ASSERT_LT(trail, 1.f);
    PlayerController::OnHealthChanged.Invoke(0.2f);
    // The drop has to show within a single frame, which a fresh wait would not allow.
    Frame();
    EXPECT_LT(bar.oldFill->fillAmount, trail) << "no second 0.15 s wait";
    StepFor(0.25f);
    EXPECT_FLOAT_EQ(bar.oldFill->fillAmount, 0.2f);
}

TEST_F(HudTest, AfterDeathTheBarIgnoresHealthUntilShortlyAfterTheRevive) {
    PlayerHealthbar& bar = Bar();
    PlayerController::OnHealthChanged.Invoke(0.6f);
    StepFor(0.5f);
    PlayerController::OnDeath.Invoke();
    // Just 1 s has passed since the hit, less than the 2 s hide delay, so it is the death that
    // takes the bar down.
    StepFor(0.5f);
    EXPECT_FALSE(bar.gameObject().activeSelf());
    PlayerController::OnHealthChanged.Invoke(0.3f);
    StepFor(0.5f);
    EXPECT_FALSE(bar.gameObject().activeSelf());
    // The fill still holds the 0.6 from before the death: the 0.3 was dropped.
    EXPECT_FLOAT_EQ(bar.newFill->fillAmount, 0.6f);

    GameManager::OnRevive.Invoke();  // the creature's own heal comes now and is not shown
    StepFor(0.16f);
    EXPECT_FALSE(bar.gameObject().activeSelf());
    // Between 0.16 s and 0.46 s after the revive the bar comes back by itself, filled from the
    // settings and not from a health event.
    StepFor(0.3f);
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar.newFill->fillAmount, settings.HealthAfterRevive);
    PlayerController::OnHealthChanged.Invoke(0.25f);
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(bar.newFill->fillAmount, 0.25f) << "listening again";
}

TEST_F(HudTest, TheMoneyLabelShowsTheLevelMoneyWhateverTheEventCarries) {
    auto& label = *Hud<CashUI>("Money").text;
    EXPECT_EQ(label.text(), "0");
    money->AddLevelMoney(25);
    EXPECT_EQ(label.text(), "25");
    // The payload is ignored: the event makes the label read the manager again, which still holds
    // 25.
    MoneyManager::OnLevelMoneyUpdated.Invoke(999);
    EXPECT_EQ(label.text(), "25");
    StepFor(0.2f);
    EXPECT_GT(label.transform().localScale().x, 1.1f) << "the label pops";
    // By 0.45 s after the raise the scale is exactly 1 again, so a pop leaves no growth behind.
    StepFor(0.25f);
    EXPECT_FLOAT_EQ(label.transform().localScale().x, 1.f);
}

// At the top of its pop and at any amount up to seven digits, the money stays beside its coin and
// inside its pill.
TEST_F(HudTest, TheMoneyNeverCoversItsCoinNorLeavesItsPill) {
    auto& label = *Hud<CashUI>("Money").text;
    const auto* coin = levelCanvas->transform()
                           .Find("GameScreen/SafeArea/Hud/Money/Coin")
                           ->gameObject()
                           .GetComponent<Engine::RectTransform>();
    const auto* pill = levelCanvas->transform()
                           .Find("GameScreen/SafeArea/Hud/Money")
                           ->gameObject()
                           .GetComponent<Engine::RectTransform>();
    for (int amount : {480, 99999, 9999999}) {
        SCOPED_TRACE(amount);
        // Adds the difference, so that the total becomes the amount: going from 480 to 99999 adds
        // 99519.
        money->AddLevelMoney(amount - money->LevelMoney());
        StepFor(CashUI::kPunchTime / 2);  // the pop at its largest
        Engine::UIElementFacts facts;
        ASSERT_TRUE(Engine::DescribeUIElement(label.gameObject(), facts));
        const Engine::Rect ink = facts.textRect, icon = coin->screenRect(), box = pill->screenRect();
        EXPECT_GE(ink.x, icon.xMax()) << "the digits start right of the coin";
        EXPECT_LE(ink.xMax(), box.xMax()) << "and end inside the pill";
        // With the half above this makes 1.5 punch times, so one pop has ended before the next
        // amount starts another.
        StepFor(CashUI::kPunchTime);
    }
}

// Kills in a chain: the newest streak label replaces the one still in the air.
TEST_F(HudTest, AChainShowsOneStreakLabelAtATime) {
    KillCombinationView& view = Hud<KillCombinationView>("KillStreak");
    // The check is for at most one label, not exactly one, because the first kill of a chain plays
    // none.
    for (int kill = 0; kill < 4; ++kill) {
        Kill();
        StepFor(0.1f);
        int shown = 0;
        for (const auto& label : view.transforms) shown += label->gameObject().activeSelf() ? 1 : 0;
        EXPECT_LE(shown, 1) << "after kill " << kill + 1;
    }
}

TEST_F(HudTest, TheGuardCounterFollowsAnnouncementsAndDeathsThenShowsTheCompletionIcon) {
    EnemyCounter& counter = Hud<EnemyCounter>("Guards");
    auto& count = *counter.countText;
    EXPECT_EQ(count.text(), "") << "nothing before the first guard";
    for (int i = 0; i < 3; ++i) BaseEnemy::OnAnnounceEnemy.Invoke();
    Frame();
    EXPECT_EQ(count.text(), "3");
    Kill();
    Frame();
    EXPECT_EQ(count.text(), "2");
    // Two deaths fall before one frame, and not even the 1 between them appears: the text is
    // written during a frame, not in the death call.
    Kill();
    Kill();
    Frame();
    EXPECT_EQ(count.text(), "2") << "the last death does not write 0";
    EXPECT_TRUE(counter.completeIcon->gameObject().activeSelf());
    // The swap is animated: the number shrinks to nothing while the icon grows to full size.
    StepFor(0.6f);
    EXPECT_EQ(count.transform().localScale().x, 0.f);
    EXPECT_FLOAT_EQ(counter.completeIcon->localScale().x, 1.f);
    BaseEnemy::OnAnnounceEnemy.Invoke();
    StepFor(0.1f);
    EXPECT_EQ(count.text(), "2") << "later announcements are not shown";
}

// Kills at given real times (game time runs slow, as in the creature's dashes): the labels that play.
struct Streak {
    const char* name;
    // Seconds from the start of the test in rising order, because the loop steps by the gap to the
    // previous kill.
    std::vector<float> killTimes;
    // Indices into the view's transforms, in the order they should play.
    std::vector<int> labels;
};

class KillStreaks : public HudTest, public ::testing::WithParamInterface<Streak> {};

TEST_P(KillStreaks, EachKillWithinTheWindowPlaysTheNextLabel) {
    // At this scale a real gap of 2.6 s is just 0.52 s of game time, so a window counted in game
    // time would wrongly join kills that are too far apart.
    Game::Core::TimeManager::Instance()->SetTimeScale(0.2f);
    KillCombinationView& view = Hud<KillCombinationView>("KillStreak");
    std::vector<int> played;
    float now = 0;
    for (float at : GetParam().killTimes) {
        StepFor(at - now);
        now = at;
        Kill();
        // Looks right after the kill, before a frame can change the scale: a label just started is
        // active at scale 0, one in flight is larger. A replay of the last label is therefore
        // counted again.
        for (size_t i = 0; i < view.transforms.size(); ++i) {
            // A label that plays starts from nothing at the first label's place.
            auto& label = *view.transforms[i];
            if (label.gameObject().activeSelf() && label.transform().localScale().x == 0)
                played.push_back(static_cast<int>(i));
        }
    }
    EXPECT_EQ(played, GetParam().labels);
}

// The first kill of a chain plays nothing. Kills at 3, 4 and 5 give labels 0 and 1, and the one at
// 8 opens a new chain. Eight kills 0.5 s apart give seven labels, the last one repeating once the
// five run out. Gaps of 2.6 s never chain.
INSTANTIATE_TEST_SUITE_P(
    Kills, KillStreaks,
    ::testing::Values(Streak{"TwoStreaks", {3, 4, 5, 8}, {0, 1}},
                      Streak{"LongerThanTheLabels", {3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 6.5f}, {0, 1, 2, 3, 4, 4, 4}},
                      Streak{"TooFarApart", {3, 5.6f, 8.2f}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HudTest, ATimedPopUpIgnoresHideAndGoesByItselfAnUntimedOneWaitsForHide) {
    PopUp& cleared = Hud<PopUp>("ExitOpen");
    EXPECT_FALSE(cleared.gameObject().activeSelf());
    // One guard announced and killed leaves none, which opens the pop-up within the same call.
    BaseEnemy::OnAnnounceEnemy.Invoke();
    Kill();  // the level is clear
    EXPECT_TRUE(cleared.gameObject().activeSelf());
    cleared.Hide();
    // Ends 0.1 s before the hold is over; the next step covers that rest and the fade, with 0.04 s
    // to spare.
    StepFor(cleared.fadeIn + cleared.duration - 0.1f);
    EXPECT_FLOAT_EQ(cleared.canvasGroup->alpha, 1.f) << "timed: Hide() is ignored";
    StepFor(0.1f + cleared.fadeOut + 0.04f);
    EXPECT_FALSE(cleared.gameObject().activeSelf());

    // A duration of 0 makes the same pop-up untimed, so from here Hide() is what ends it.
    cleared.duration = 0;
    cleared.Show();
    StepFor(5);
    EXPECT_FLOAT_EQ(cleared.canvasGroup->alpha, 1.f);
    cleared.Hide();
    StepFor(cleared.fadeOut + 0.04f);
    EXPECT_FALSE(cleared.gameObject().activeSelf());
}

}  // namespace
