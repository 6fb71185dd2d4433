/*
 * Checks when interstitial ads appear and how rewarded ads report back, against an ad service
 * whose shows and loads are counted and whose ads the test closes itself. A finished transition
 * asks for an interstitial, and the manager decides from real time whether one may come. Rewards
 * and close events arrive in the frames after an ad is closed, so tests step frames before they
 * look. The manager is a single instance with static events, which is why handlers are removed by
 * hand and a second manager gets a test of its own.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"

using Engine::AdFormat;

namespace {

class AdManagerTest : public Test::AdsFixture {
protected:
    AdManager* MakeManager(bool popUp = false) {
        // Stays in scope to the end of the function, so the pop-up is attached and its fields are
        // set within the same batch as the manager.
        Engine::CreationBatch batch;
        auto* m = Engine::GameObject::Create("Ads")->AddComponent<AdManager>();
        if (popUp) {
            auto* label = Engine::GameObject::Create("Label", &m->transform())->AddComponent<Engine::Text>();
            label->SetText("Ad in");
            auto* p = label->gameObject().AddComponent<AdsPopUp>();
            p->countdownText = label;
            m->showAdsPopUp = true;
            m->adsPopUp = p;
        }
        return m;
    }
    // Real time since the manager woke, stepped in frames of 0.02 s.
    void RunTo(float seconds) {
        // Takes a point in time, not a duration, so calls have to go forwards. Frames stepped
        // directly with Step are not counted in elapsed, which leaves real time slightly ahead of
        // it.
        StepFor(seconds - elapsed);
        elapsed = seconds;
    }
    float elapsed = 0;
};

// Interstitials come after won levels, 0.3 s after the closing transition, at most once per 61 s of
// real time since start, the last interstitial or the last rewarded ad.
TEST_F(AdManagerTest, InterstitialsAfterWinsAtMostOncePer61Seconds) {
    struct Case {
        const char* name;
        std::vector<float> wins;
        float rewardedAt;  // < 0: none
        int interstitials;
    };
    // The limit is 61 s from the last ad of either kind or from the start. Wins at 62 and 92 s are
    // 30 s apart and give one ad; 62 and 124.5 s give two. A rewarded ad at 62 s blocks a win at
    // 82 s, and one at 70 s no longer blocks a win at 140 s.
    const Case cases[] = {
        {"first win within 61 s of start", {30}, -1, 0},  {"first win after 61 s", {62}, -1, 1},
        {"two wins 30 s apart", {62, 92}, -1, 1},         {"two wins 62 s apart", {62, 124.5f}, -1, 2},
        {"a revive ad 20 s before the win", {82}, 62, 0}, {"a revive ad 70 s before the win", {140}, 70, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads = nullptr;
        // Runs the fixture's own teardown and setup between cases, since the time of the last ad
        // would otherwise carry over; elapsed starts again with it.
        TearDown();
        SetUp();
        elapsed = 0;
        AdManager* m = MakeManager();
        Step(0.02f);
        if (c.rewardedAt >= 0) {
            RunTo(c.rewardedAt);
            m->ShowRv(
                0, [](int) {}, [] {});
            Step(0.02f);
            ads->Close(true);
        }
        for (float win : c.wins) {
            RunTo(win);
            // The count is compared with the one just before the win, so an earlier ad of the same
            // case does not disturb the check at 0.28 s.
            const int before = Shows(AdFormat::Interstitial);
            m->OnTransitionOutFinished();
            RunTo(win + 0.28f);
            EXPECT_EQ(Shows(AdFormat::Interstitial), before) << "not before 0.3 s";
            RunTo(win + 0.4f);
            // Closes the ad if one came up, so that the next win does not meet an open ad.
            ads->Close(false);
        }
        EXPECT_EQ(Shows(AdFormat::Interstitial), c.interstitials);
    }
}

TEST_F(AdManagerTest, WithThePopUpTheInterstitialFollowsTheCountdown) {
    AdManager* m = MakeManager(true);
    auto* label = m->adsPopUp->countdownText.Get();
    RunTo(62);
    m->OnTransitionOutFinished();
    RunTo(62.32f);
    // The countdown starts 0.3 s after the transition, and the number is added to the text the
    // label already had.
    EXPECT_EQ(label->text(), "Ad in 3...");
    RunTo(62.32f + 0.7f);
    EXPECT_EQ(label->text(), "Ad in 2...");
    RunTo(62.3f + 2.1f + 0.08f);
    // Three counts of 0.7 s end at 62.3 + 2.1 = 64.4 s and the ad follows 0.1 s later, so there is
    // none at 64.48 s and one at 64.56 s.
    EXPECT_EQ(Shows(AdFormat::Interstitial), 0);
    RunTo(62.3f + 2.2f + 0.06f);
    EXPECT_EQ(Shows(AdFormat::Interstitial), 1);
    EXPECT_FALSE(m->adsPopUp->gameObject().activeSelf());
}

TEST_F(AdManagerTest, ShowRvRewardsWithItsIdAndClosesOnce) {
    AdManager* m = MakeManager();
    std::vector<std::string> heard;
    AdManager::OnAdOpen.Add(nullptr, this, [&] { heard.push_back("open"); });
    AdManager::OnAdClosed.Add(nullptr, this, [&] { heard.push_back("closed"); });
    Step(0.02f);
    ASSERT_TRUE(m->IsRvAvailable());
    m->ShowRv(
        7, [&](int id) { heard.push_back("reward " + std::to_string(id)); }, [&] { heard.push_back("no reward"); });
    Step(0.02f);
    ads->Close(true);
    Step(0.02f, 2);
    // The reward comes before the close event and carries the id given to ShowRv; the other
    // callback stays silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"open", "reward 7", "closed"}));

    // Closed before the end: no reward, the closed callback, one close event.
    heard.clear();
    m->ShowRv(
        7, [&](int id) { heard.push_back("reward " + std::to_string(id)); }, [&] { heard.push_back("no reward"); });
    Step(0.02f);
    ads->Close(false);
    Step(0.02f, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"open", "no reward", "closed"}));
    // The events are static and the handlers write to a local vector, so leaving them in place
    // would have later ads write to a dead object.
    AdManager::OnAdOpen.Remove(nullptr, this);
    AdManager::OnAdClosed.Remove(nullptr, this);
}

// The reward of an ad closed just before the app lost focus is granted once the focus is back.
TEST_F(AdManagerTest, ARewardEarnedOutOfFocusArrivesOnReturn) {
    AdManager* m = MakeManager();
    Step(0.02f);
    int rewards = 0;
    Engine::GameObject* screen = Engine::GameObject::Create("GameOver");
    // The last argument ties the callbacks to an object: they are dropped if it is destroyed
    // before the ad ends, as the second half shows.
    m->ShowRv(
        0, [&](int) { ++rewards; }, [] {}, screen);
    Step(0.02f);
    ads->Close(true);
    // Focus goes before a frame has passed since the close, so the reward is still waiting; 30
    // frames, or 0.6 s, do not release it.
    Engine::Application::SetFocus(false);
    Step(0.02f, 30);
    EXPECT_EQ(rewards, 0);
    Engine::Application::SetFocus(true);
    Step(0.02f, 3);
    EXPECT_EQ(rewards, 1);

    // A caller destroyed meanwhile hears nothing.
    Step(0.02f);
    m->ShowRv(
        0, [&](int) { ++rewards; }, [] {}, screen);
    Engine::Destroy(screen);
    Step(0.02f);
    ads->Close(true);
    Step(0.02f, 2);
    // Still 1: the ad was watched to its end, but the caller was gone by then.
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerTest, ASecondManagerRemovesItselfAndTheFirstServesOn) {
    AdManager* first = MakeManager();
    // Held by a Ref, which turns false when its object is destroyed; a plain pointer could not be
    // checked after that.
    const Engine::Ref<Engine::GameObject> second = &MakeManager()->gameObject();
    Step(0.02f);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_FALSE(second);
    // One load for two managers: the second withdrew without asking for ads of its own.
    EXPECT_EQ(Loads(AdFormat::Banner), 1);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);
    EXPECT_EQ(&first->gameObject().scene(), &Engine::SceneManager::PersistentScene());
}

}  // namespace
