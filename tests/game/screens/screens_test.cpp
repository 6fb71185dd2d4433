/*
 * Checks the timing and order of the level's screens: start screen, overlay, game-over panel,
 * won-level card, iris transition and the rewarded-ad revive. The tests raise game events or call
 * Win and Lose, step time in measured amounts, then look at visibility, alpha and scale just
 * before and just after each expected moment. The parameterised suite repeats the start and loss
 * timings under normal, slowed and frozen game time, while the other tests run on the fixture's
 * default clock.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "framework/time/TimeManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/PickUpCoin.h"
#include "game/money/MoneyManager.h"
#include "game/screens/WonLevelCard.h"

namespace {

using Test::ScreenFixture;

// A missing group gives -1, which lies outside the alpha range, so a check for exactly 0 or 1
// fails instead of passing by accident.
float Alpha(const Engine::Ref<Engine::CanvasGroup>& group) { return group ? group->alpha : -1.f; }

// Slow motion and a pause stop game time, not the screens: every wait and fade below is real time.
struct Clock {
    const char* name;
    float timeScale;
};

// Runs each timing test under one clock. The screens are built and given a frame before the scale
// changes, so they start up at the fixture's usual speed and only the waits and fades are
// affected.
class ScreenTimes : public ScreenFixture, public ::testing::WithParamInterface<Clock> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        MakeScreens();
        Frame();
        auto* time = Game::Core::TimeManager::Instance();
        if (GetParam().timeScale == 0)
            time->FreezeTime();
        else
            time->SetTimeScale(GetParam().timeScale);
        Frame();
        // Confirms that the clock took effect; without this a case could pass while running at
        // normal speed.
        ASSERT_FLOAT_EQ(Engine::Time::timeScale(), GetParam().timeScale);
    }
};

TEST_P(ScreenTimes, TheStartScreenFadesOutWhenPlayStarts) {
    EXPECT_EQ(Start().levelText->text(), "Level 1") << "level 0 is shown as 1";
    GameManager::OnGamePlayStarted.Invoke();
    // At 0.2 s the fade must be partly done, and at 0.28 s over. With the 0.2 clock only 0.04 s of
    // game time has passed here, and with the paused one none, so a fade on game time would fail.
    StepFor(0.2f);
    EXPECT_TRUE(Shown(Start()));
    EXPECT_GT(Alpha(Start().canvasGroup), 0.f);
    EXPECT_LT(Alpha(Start().canvasGroup), 1.f);
    StepFor(0.08f);
    EXPECT_FALSE(Shown(Start()));
    EXPECT_FALSE(Start().IsActive());
}

// Loss at 0: the overlay is gone by 0.25; the panel comes at `delay` (1.5), fades in after a further
// LoseScreenDelay (0.5) over 0.35, and its dismiss button appears at 1.5 + 0.5 + 1.5 = 3.5.
TEST_P(ScreenTimes, ALossShowsThePanelAndItsDismissButtonOnTime) {
    GameOverScreen& over = GameOver();
    GameManager::Instance()->Lose();
    StepFor(0.28f);
    EXPECT_FALSE(Shown(Overlay()));
    // Brings the total to 1.4 s, just short of the 1.5 s delay.
    StepFor(1.4f - 0.28f);
    EXPECT_FALSE(Shown(*over.screen));
    StepFor(0.2f);  // 1.6
    ASSERT_TRUE(Shown(*over.screen));
    EXPECT_EQ(Alpha(over.screen), 0.f) << "the fade waits for LoseScreenDelay";
    // The fade runs from 2.0 to 2.35, so at 2.4 the alpha must be exactly 1 while the dismiss
    // button is still over a second away.
    StepFor(0.8f);  // 2.4
    EXPECT_EQ(Alpha(over.screen), 1.f);
    EXPECT_FALSE(over.dismissButton->gameObject().activeSelf());
    StepFor(1.06f);  // 3.46
    EXPECT_FALSE(over.dismissButton->gameObject().activeSelf()) << "no dismiss before it is shown";
    StepFor(0.1f);  // 3.56
    EXPECT_TRUE(over.dismissButton->gameObject().activeSelf());
    // Only 0.06 s after its moment the button is active but still growing; half a second later it
    // has full size.
    EXPECT_LT(over.dismissButton->localScale().x, 1.f);
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(over.dismissButton->localScale().x, 1.f);
}

// The last argument turns each clock's name into the test's suffix, so a failure tells which time
// scale broke.
INSTANTIATE_TEST_SUITE_P(Clocks, ScreenTimes,
                         ::testing::Values(Clock{"Normal", 1}, Clock{"SlowMotion", 0.2f}, Clock{"Paused", 0}),
                         [](const auto& param) { return std::string(param.param.name); });

class ScreensTest : public ScreenFixture {};

TEST_F(ScreensTest, AWinClosesTheTransitionOnlyAndALossShowsThePanelOnly) {
    MakeScreens();
    int finished = 0;
    LevelTransitionUI::OnTransitionOutFinished.Add(listener(), this, [&] { ++finished; });
    LevelTransitionUI& transition = Transition();
    Engine::RectTransform& mask = *transition.mask;
    Frame();
    // After a single frame the mask is strictly between closed and fully open, which shows that
    // the opening is animated.
    EXPECT_GT(mask.sizeDelta.x, 0.f);
    EXPECT_LT(mask.sizeDelta.x, transition.OpenMaskSize().x) << "the iris opens as the level shows";
    StepFor(0.5f);
    EXPECT_FALSE(mask.gameObject().activeSelf()) << "open: out of the way";

    GameManager::Instance()->Lose();
    StepFor(5);
    EXPECT_FALSE(mask.gameObject().activeSelf()) << "a loss never closes the iris";
    EXPECT_EQ(finished, 0);
    GameManager::Instance()->Win();
    const WonLevelCard& card = *WonLevelCard::Instance();
    // The steps bracket two moments. The card holds the iris back until showTime, and the closing
    // then ends between 0.48 s and 0.52 s later, where the finished count goes from 0 to 1.
    StepFor(card.showTime - 0.02f);
    EXPECT_FALSE(mask.gameObject().activeSelf()) << "the won level's card comes first";
    StepFor(0.02f);
    StepFor(0.48f);
    EXPECT_TRUE(mask.gameObject().activeSelf());
    EXPECT_EQ(finished, 0);
    StepFor(0.04f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(mask.sizeDelta, (Engine::Vector2{0, 0}));
}

// The card counts the level's takedowns and coins, says what it earned and what the bank holds once
// the money went in, and a tap (not the last touch of play) takes it on to the iris.
TEST_F(ScreensTest, AWonLevelsCardSaysWhatTheLevelEarnedAndATapMovesOn) {
    MakeScreens();
    {
        Engine::CreationBatch batch;
        Engine::GameObject::Create("Money")->AddComponent<MoneyManager>();
    }
    int finished = 0;
    WonLevelCard::OnFinished.Add(listener(), this, [&] { ++finished; });
    WonLevelCard& card = *WonLevelCard::Instance();
    EXPECT_FALSE(card.panel->activeSelf());
    // The events are raised directly, so the card's counts are tested without spawning enemies or
    // coins: three deaths and one pickup must read 3 and 1.
    for (int i = 0; i < 3; ++i) BaseEnemy::OnDeath.Invoke();
    PickUpCoin::OnPickUp.Invoke();
    MoneyManager::Instance()->SetLevelMoney(85);
    GameManager::Instance()->Win();
    Frame(2);
    ASSERT_TRUE(card.panel->activeSelf());
    EXPECT_EQ(card.kills->text(), "3");
    EXPECT_EQ(card.coins->text(), "1");
    EXPECT_EQ(card.earned->text(), "+85");
    EXPECT_EQ(card.bank->text(), std::to_string(MoneyManager::Instance()->Money()));
    // Looks only for the level number in the title, so the wording around it is free to change.
    EXPECT_NE(card.title->text().find('1'), std::string::npos) << card.title->text();
    card.skip->onClick.Invoke();
    EXPECT_EQ(finished, 0) << "too soon: the finger that won may still be lifting";
    // The same click counts once minTime has passed; the earlier one must have been ignored, not
    // queued.
    StepFor(card.minTime);
    card.skip->onClick.Invoke();
    EXPECT_EQ(finished, 1);
    // Waits out the card's own timeout, which must not report a second finish after the tap.
    StepFor(card.showTime);
    EXPECT_EQ(finished, 1) << "once";
}

TEST_F(ScreensTest, AWonLevelNeverShowsTheGameOverPanel) {
    MakeScreens();
    GameManager::Instance()->Win();
    // Six seconds is well past 3.5 s, when a loss would have shown its panel and dismiss button.
    StepFor(6);
    EXPECT_FALSE(Shown(*GameOver().screen));
    EXPECT_FALSE(Shown(Overlay()));
}

// The rewarded ad's reward revives: the creature heals to HealthAfterRevive, the panel goes, the
// overlay fades back 0.5 s later; a second loss shows the panel again from the beginning.
TEST_F(ScreensTest, AWatchedRewardedAdRevivesAndASecondLossStartsThePanelAgain) {
    MakeScreens();
    MakeAdManager();
    int revives = 0;
    GameManager::OnRevive.Add(listener(), this, [&] { ++revives; });
    player->Damage(1000);
    ASSERT_EQ(player->healthComponent().Health(), 0.f);
    // By 4 s the panel has faded in and its dismiss button has appeared, so the revive button can
    // be tapped.
    StepFor(4);
    GameOverScreen& over = GameOver();
    ASSERT_TRUE(over.ReviveAvailable());
    Tap(*over.reviveButton);
    ASSERT_EQ(adService->Count(Engine::RecordingAdService::Call::What::Show, Engine::AdFormat::Rewarded), 1);
    adService->Close(true);
    Frame(2);
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(GameManager::IsGameOver);
    EXPECT_FLOAT_EQ(player->healthComponent().NormalizedHealth(), settings.HealthAfterRevive);
    EXPECT_FALSE(Shown(*over.screen));
    EXPECT_TRUE(Shown(Overlay()));
    // The overlay is already active but must stay transparent for its 0.5 s wait; the next step
    // brings the total to 0.8 s, when the fade is complete.
    StepFor(0.44f);
    EXPECT_EQ(Alpha(Overlay().canvasGroup), 0.f);
    StepFor(0.36f);
    EXPECT_EQ(Alpha(Overlay().canvasGroup), 1.f);

    player->Damage(1000);
    // At 1.6 s the panel is up but its fade has not begun. Alpha and button scale must be back at
    // 0, not left over from the first loss.
    StepFor(1.6f);
    ASSERT_TRUE(Shown(*over.screen));
    EXPECT_EQ(Alpha(over.screen), 0.f);
    EXPECT_FALSE(over.dismissButton->gameObject().activeSelf());
    EXPECT_EQ(over.dismissButton->localScale().x, 0.f);
}

TEST_F(ScreensTest, ARewardedAdClosedEarlyLeavesThePanelAndNoAdLeavesReviveUnavailable) {
    MakeScreens();
    // Set before the ad manager exists, because its first load happens while it is being made.
    adService->fills = false;
    MakeAdManager();
    int revives = 0;
    GameOverScreen::OnRevive.Add(listener(), this, [&] { ++revives; });
    GameManager::Instance()->Lose();
    StepFor(4);
    GameOverScreen& over = GameOver();
    EXPECT_FALSE(over.reviveButton->interactable);
    EXPECT_EQ(over.reviveHint->text(), "No video available right now");
    // The tap lands on a button that is not interactable, so no ad may be shown.
    Tap(*over.reviveButton);
    EXPECT_EQ(adService->Count(Engine::RecordingAdService::Call::What::Show, Engine::AdFormat::Rewarded), 0);

    // The next load fills; the closed ad pays nothing and the panel stays for another try.
    adService->fills = true;
    // Asking for a show with nothing loaded leads to a new load, which is ready within the three
    // frames that follow.
    AdManager::Instance()->Provider()->ShowRv({}, {});
    Frame(3);
    ASSERT_TRUE(over.ReviveAvailable());
    // One more frame lets the screen carry the ad's availability over to its button and hint.
    Frame();
    EXPECT_TRUE(over.reviveButton->interactable);
    EXPECT_EQ(over.reviveHint->text(), "Watch a short video to carry on");
    Tap(*over.reviveButton);
    // False closes the ad without a reward, so the game stays over.
    adService->Close(false);
    Frame(2);
    EXPECT_EQ(revives, 0);
    EXPECT_TRUE(Shown(*over.screen));
    EXPECT_TRUE(GameManager::IsGameOver);
}

}  // namespace
