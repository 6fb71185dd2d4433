/*
 * Checks which notices an ad service sends, in what order and how late. Load and Show only ask:
 * the answers reach the listener during a later Step, so the tests ask, step and then read the
 * log. RecordingAdService is steered by hand through fills and Close, while HouseAdService answers
 * after the latencies in its settings and gets its view from an installed presenter. Focus and the
 * presenter are set through static calls, so the fixtures put both back in TearDown.
 */
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/services/HouseAdService.h"
#include "engine/services/RecordingAdService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace Engine;
using K = AdNoticeKind;

namespace {

class AdServiceTest : public Test::EngineFixture {
protected:
    void TearDown() override {
        // Focus is not tied to any one test object; a test that stops while out of focus would
        // otherwise hold back the notices of the next one.
        Application::SetFocus(true);
        EngineFixture::TearDown();
    }
    ::Test::NoticeLog notices;
};

// Every answer of the house service comes at least a frame later, and no earlier than its latency.
TEST_F(AdServiceTest, HouseLoadsAnswerAfterTheirLatencyInEveryFillMode) {
    struct Case {
        const char* fill;
        K kind;
        float latency;
    };
    // Latencies come from the default settings, so retuning them does not break the cases.
    const HouseAdSettings defaults;
    for (const Case c :
         {Case{"fill", K::Loaded, defaults.loadSeconds}, Case{"slow", K::Loaded, defaults.slowLoadSeconds},
          Case{"nofill", K::FailedToLoad, defaults.loadSeconds}, Case{"fail", K::FailedToLoad, defaults.loadSeconds}}) {
        SCOPED_TRACE(c.fill);
        HouseAdSettings settings;
        ASSERT_TRUE(ParseHouseAdFill(c.fill, settings.fill));
        HouseAdService ads(settings);
        ::Test::NoticeLog heard;
        Step(0.02f);
        const float asked = Time::unscaledTime();
        ads.Load({AdFormat::Interstitial, "unit"}, heard);
        // Silent until 0.05 s before the latency, answered by 0.05 s after it: the two steps close
        // in on the moment from both sides.
        StepFor(c.latency - 0.05f);
        EXPECT_TRUE(heard.heard.empty());
        StepFor(0.1f);
        ASSERT_EQ(heard.Kinds(), std::vector<K>{c.kind});
        // The small allowance covers float rounding in the time difference.
        EXPECT_GE(heard.heard[0].time - asked, c.latency - 1e-4f);
        // A failure has to carry a reason, and a successful load has to carry none.
        EXPECT_EQ(heard.heard[0].notice.text.empty(), c.kind == K::Loaded);
    }
    HouseAdFill unused;
    EXPECT_FALSE(ParseHouseAdFill("sometimes", unused));
}

TEST_F(AdServiceTest, ANoticeWithoutLatencyStillWaitsForTheNextFrame) {
    RecordingAdService ads;
    Step(0.02f);
    const int64_t asked = Time::frameCount();
    ads.Load({AdFormat::Rewarded, "rv"}, notices);
    EXPECT_TRUE(notices.heard.empty());
    Step(0.02f);
    ASSERT_EQ(notices.heard.size(), 1u);
    EXPECT_EQ(notices.heard[0].frame, asked + 1);
}

// The focus rule: nothing reaches the game while it is out of focus; on return everything arrives, in order, once.
TEST_F(AdServiceTest, NoticesWaitWhileTheAppIsOutOfFocus) {
    RecordingAdService ads;
    const AdId rv = ads.Load({AdFormat::Rewarded, "rv"}, notices);
    Step(0.02f);
    ads.Show(rv);
    Step(0.02f);
    // Queues the reward and the dismissal. Focus is lost before the next frame, so both are still
    // waiting when the pause begins.
    ads.Close(true);
    Application::SetFocus(false);
    // Drops the notices already delivered, leaving the log to show only what arrives from here on.
    notices.heard.clear();
    Step(0.02f, 10);
    EXPECT_TRUE(notices.heard.empty());
    Application::SetFocus(true);
    // One frame would do for delivery; the others would expose a notice sent twice.
    Step(0.02f, 3);
    EXPECT_EQ(notices.Kinds(), (std::vector<K>{K::Rewarded, K::Dismissed}));
}

TEST_F(AdServiceTest, ADestroyedOrReleasedAdSendsNothingMore) {
    RecordingAdService ads;
    ::Test::NoticeLog other;
    const AdId first = ads.Load({AdFormat::Interstitial, "a"}, notices);
    ads.Load({AdFormat::Rewarded, "b"}, notices);
    ads.Load({AdFormat::Rewarded, "c"}, other);
    // The ad's Loaded notice is still queued at this point, so destroying the ad has to withdraw
    // it too. Of this listener's two ads only the rewarded one reports, which the format check
    // confirms.
    ads.Destroy(first);
    Step(0.02f);
    ASSERT_EQ(notices.heard.size(), 1u);
    EXPECT_EQ(notices.heard[0].notice.format, AdFormat::Rewarded);
    ads.Show(notices.heard[0].notice.ad);
    // Comes before the next frame, so whatever Show has just queued must be dropped along with the
    // listener.
    ads.Release(notices);
    Step(0.02f, 2);
    EXPECT_EQ(notices.heard.size(), 1u);
    EXPECT_EQ(other.heard.size(), 1u);  // another listener's ads are untouched
    // An empty queue shows that the notices were discarded and not merely held back.
    EXPECT_EQ(ads.QueuedNoticeCount(), 0u);
}

TEST_F(AdServiceTest, ShowRefusesWhatCannotBeShown) {
    RecordingAdService ads;
    const AdId loading = ads.Load({AdFormat::Interstitial, "i"}, notices);
    ads.Show(loading);  // its Loaded notice is still queued
    Step(0.02f);
    // Both loads of this round fail, and the switch goes back only after the frame that delivers
    // their answers.
    ads.fills = false;
    const AdId failed = ads.Load({AdFormat::Interstitial, "i"}, notices);
    const AdId rv = ads.Load({AdFormat::Rewarded, "r"}, notices);
    Step(0.02f);
    ads.fills = true;
    const AdId rv2 = ads.Load({AdFormat::Rewarded, "r"}, notices);
    Step(0.02f);
    ads.Show(failed);
    ads.Show(loading);  // now loaded: shown
    Step(0.02f);
    ads.Show(rv2);  // a second full-screen ad while one is on screen
    // Frees the screen, so the refusal that follows can only come from the ad having been shown
    // before.
    ads.Close(false);
    Step(0.02f);
    ads.Show(loading);  // once is all
    Step(0.02f);
    std::vector<std::pair<AdId, std::string>> refusals;
    for (auto& h : notices.heard)
        if (h.notice.kind == K::FailedToShow) refusals.emplace_back(h.notice.ad, h.notice.text);
    // Refusals are expected in the order of the Show calls. The same ad appears twice, first for
    // being too early and then for being used up; its successful showing in between adds nothing
    // here.
    EXPECT_EQ(refusals, (std::vector<std::pair<AdId, std::string>>{{loading, "the ad has not loaded yet"},
                                                                   {failed, "the ad failed to load"},
                                                                   {rv2, "another ad is on screen"},
                                                                   {loading, "the ad was already shown"}}));
    (void)rv;
}

// The service puts what its presenter builds on screen and takes it down when the ad closes.
class HouseServiceTest : public AdServiceTest {
protected:
    // Stands in for the ad's screen: it keeps the callbacks so that a test can play the user's
    // part, and counts how often a view is handed back.
    struct Presenter final : IHouseAdPresenter {
        Callbacks last;
        int detached = 0;
        GameObject& Present(const AdRequest& request, const HouseAdSettings&, Callbacks callbacks) override {
            last = std::move(callbacks);
            return *GameObject::Create(AdFormatName(request.format));
        }
        void Detach(GameObject&) override { ++detached; }
    };
    void TearDown() override {
        // The presenter is held outside any single service, so it is removed here, before the
        // engine it creates objects in is taken down.
        HouseAdService::InstallPresenter(nullptr);
        AdServiceTest::TearDown();
    }
    // Waits out the load latency with 0.1 s to spare, then runs one frame so that the view is up
    // on return. It needs settings under which loads succeed, as the defaults do.
    AdId ShowLoaded(HouseAdService& ads, AdFormat format) {
        const AdId ad = ads.Load({format, "house"}, notices);
        StepFor(ads.settings().loadSeconds + 0.1f);
        ads.Show(ad);
        Step(0.02f);
        return ad;
    }
};

TEST_F(HouseServiceTest, ThePresentersViewLivesUntilTheAdCloses) {
    auto owned = std::make_unique<Presenter>();
    // Taken before ownership moves to the service; it stays valid until TearDown installs null.
    Presenter& presenter = *owned;
    HouseAdService::InstallPresenter(std::move(owned));
    HouseAdService ads;
    const AdId ad = ShowLoaded(ads, AdFormat::Rewarded);
    ASSERT_NE(ads.View(ad), nullptr);
    presenter.last.clicked();
    // The true means the reward was earned, which puts Rewarded ahead of Dismissed in the expected
    // list.
    presenter.last.closed(true);
    Step(0.02f, 2);
    EXPECT_EQ(notices.Kinds(),
              (std::vector<K>{K::Loaded, K::Shown, K::Impression, K::Clicked, K::Rewarded, K::Dismissed}));
    EXPECT_EQ(ads.View(ad), nullptr);
    EXPECT_EQ(presenter.detached, 1);
    // A banner still up when the service goes is taken down with it.
    ShowLoaded(ads, AdFormat::Banner);
}

// With no view to show, the ad still goes through Shown and Impression, then dismisses itself with
// no Rewarded, so a missing presenter never hands out a reward.
TEST_F(HouseServiceTest, WithoutAPresenterAnAdClosesUnrewarded) {
    HouseAdService ads;
    ShowLoaded(ads, AdFormat::Rewarded);
    Step(0.02f);
    EXPECT_EQ(notices.Kinds(), (std::vector<K>{K::Loaded, K::Shown, K::Impression, K::Dismissed}));
}

}  // namespace
