/*
 * Checks the order, timing and refusals of ad notices, first on the services alone and then on the
 * house cards with simulated touches. A test loads an ad, steps the engine's clock, shows the ad
 * and compares the kinds of notice its listener heard. Notices are delivered by frames, not inside
 * the call that causes them, so a step has to follow a call before its notice can be seen.
 */
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/services/HouseAdCard.h"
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
    // Focus belongs to the whole application, and a failed ASSERT can leave a test while it is
    // off. It is turned on again so that the next test does not start out of focus.
    void TearDown() override {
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
    const HouseAdSettings defaults;
    for (const Case c : {Case{"fill", K::Loaded, defaults.loadSeconds}, Case{"slow", K::Loaded, defaults.slowLoadSeconds},
                         Case{"nofill", K::FailedToLoad, defaults.loadSeconds}, Case{"fail", K::FailedToLoad, defaults.loadSeconds}}) {
        SCOPED_TRACE(c.fill);
        HouseAdSettings settings;
        ASSERT_TRUE(ParseHouseAdFill(c.fill, settings.fill));
        // A new service and a new log for each mode keep one round's notices out of the next.
        HouseAdService ads(settings);
        ::Test::NoticeLog heard;
        Step(0.02f);
        const float asked = Time::unscaledTime();
        ads.Load({AdFormat::Interstitial, "unit"}, heard);
        // The two waits straddle the latency: nothing may have come 0.05 s before it, and the
        // answer must be there 0.05 s after it (-0.05 + 0.1).
        StepFor(c.latency - 0.05f);
        EXPECT_TRUE(heard.heard.empty());
        StepFor(0.1f);
        ASSERT_EQ(heard.Kinds(), std::vector<K>{c.kind});
        // The small allowance covers float rounding in the difference of two clock readings.
        EXPECT_GE(heard.heard[0].time - asked, c.latency - 1e-4f);
        // The text gives the reason of a failure, so it must be empty for a loaded ad and filled
        // in for both failing modes.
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
    // Load has returned and no notice came from inside it, so a caller can store the id before it
    // has to handle an answer.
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
    // Queues the reward and the dismissal while the app still has focus. Focus goes before the
    // next frame, so both are caught in the queue.
    ads.Close(true);
    Application::SetFocus(false);
    // Drops what was heard up to here, which leaves only the notices of Close for the checks
    // below.
    notices.heard.clear();
    Step(0.02f, 10);
    EXPECT_TRUE(notices.heard.empty());
    Application::SetFocus(true);
    Step(0.02f, 3);
    EXPECT_EQ(notices.Kinds(), (std::vector<K>{K::Rewarded, K::Dismissed}));
}

TEST_F(AdServiceTest, ADestroyedOrReleasedAdSendsNothingMore) {
    RecordingAdService ads;
    ::Test::NoticeLog other;
    const AdId first = ads.Load({AdFormat::Interstitial, "a"}, notices);
    ads.Load({AdFormat::Rewarded, "b"}, notices);
    ads.Load({AdFormat::Rewarded, "c"}, other);
    // Comes before the first frame, while the Loaded notice of "a" is still queued. That notice
    // must be dropped, so this listener hears only about "b".
    ads.Destroy(first);
    Step(0.02f);
    ASSERT_EQ(notices.heard.size(), 1u);
    EXPECT_EQ(notices.heard[0].notice.format, AdFormat::Rewarded);
    // Show queues notices for "b" and Release follows in the same frame. They must vanish from the
    // queue, which is why the count stays at 1 and the queue ends empty.
    ads.Show(notices.heard[0].notice.ad);
    ads.Release(notices);
    Step(0.02f, 2);
    EXPECT_EQ(notices.heard.size(), 1u);
    EXPECT_EQ(other.heard.size(), 1u);  // another listener's ads are untouched
    EXPECT_EQ(ads.QueuedNoticeCount(), 0u);
}

TEST_F(AdServiceTest, ShowRefusesWhatCannotBeShown) {
    RecordingAdService ads;
    const AdId loading = ads.Load({AdFormat::Interstitial, "i"}, notices);
    ads.Show(loading);  // its Loaded notice is still queued
    Step(0.02f);
    // The next two ads are both requested and answered while fills is off; rv2 is requested after
    // it is on again and so can load.
    ads.fills = false;
    const AdId failed = ads.Load({AdFormat::Interstitial, "i"}, notices);
    const AdId rv = ads.Load({AdFormat::Rewarded, "r"}, notices);
    Step(0.02f);
    ads.fills = true;
    const AdId rv2 = ads.Load({AdFormat::Rewarded, "r"}, notices);
    Step(0.02f);
    ads.Show(failed);
    // The early refusal did not use the ad up: the same id can be shown once its Loaded notice has
    // been delivered.
    ads.Show(loading);  // now loaded: shown
    Step(0.02f);
    // Must come before Close, because the refusal depends on the first ad still being on screen.
    ads.Show(rv2);  // a second full-screen ad while one is on screen
    ads.Close(false);
    Step(0.02f);
    ads.Show(loading);  // once is all
    Step(0.02f);
    // Ids and texts are collected in order of arrival, so the comparison also fails on a missing,
    // extra or misplaced refusal.
    std::vector<std::pair<AdId, std::string>> refusals;
    for (auto& h : notices.heard)
        if (h.notice.kind == K::FailedToShow) refusals.emplace_back(h.notice.ad, h.notice.text);
    EXPECT_EQ(refusals, (std::vector<std::pair<AdId, std::string>>{{loading, "the ad has not loaded yet"},
                                                                   {failed, "the ad failed to load"},
                                                                   {rv2, "another ad is on screen"},
                                                                   {loading, "the ad was already shown"}}));
    (void)rv;
}

// The house cards driven through the event system, as a player's touches would.
class HouseCardTest : public AdServiceTest {
protected:
    // Waits out the load latency, since Show refuses an ad that has not loaded, then gives the
    // notices of Show a frame to arrive. The card belongs to the ad's view and must not be used
    // after the ad has closed.
    AdId ShowLoaded(AdFormat format) {
        const AdId ad = ads.Load({format, "house"}, notices);
        StepFor(ads.settings().loadSeconds + 0.1f);
        ads.Show(ad);
        Step(0.02f);
        card = ads.View(ad)->GetComponent<HouseAdCard>();
        return ad;
    }
    // Began and Ended at the same point make a tap. The two frames afterwards let the notices it
    // causes reach the listener.
    void Press(RectTransform& rt) {
        const Vector2 at = rt.screenRect().center();
        EventSystem::current()->ProcessPointer(0, TouchPhase::Began, at);
        EventSystem::current()->ProcessPointer(0, TouchPhase::Ended, at);
        Step(0.02f, 2);
    }
    // Returns what came after the first notice of this kind, which must have been heard. With
    // Loaded, Shown, Impression in the log, After(Loaded) gives Shown, Impression.
    std::vector<K> After(K kind) const {
        std::vector<K> kinds = notices.Kinds();
        kinds.erase(kinds.begin(), std::find(kinds.begin(), kinds.end(), kind) + 1);
        return kinds;
    }
    // The log sits in the base class, so it outlives this service, which sends to it.
    HouseAdService ads;
    HouseAdCard* card = nullptr;
};

TEST_F(HouseCardTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    const AdId ad = ShowLoaded(AdFormat::Interstitial);
    ASSERT_NE(EventSystem::current(), nullptr);  // the card brings one when the scene has none
    // A tap on the ad during the countdown counts as a click but neither closes the card nor
    // brings the close button forward.
    Press(*card->actionButton());
    EXPECT_FALSE(card->closeButton()->gameObject().activeInHierarchy());
    // ShowLoaded and Press have already used about 0.06 s, so this check falls roughly 0.14 s
    // before the delay ends and the next one roughly 0.16 s after it.
    StepFor(ads.settings().interstitialCloseDelay - 0.2f);
    EXPECT_FALSE(card->closeButton()->gameObject().activeInHierarchy());
    StepFor(0.3f);
    ASSERT_TRUE(card->closeButton()->gameObject().activeInHierarchy());
    Press(*card->closeButton());
    EXPECT_EQ(After(K::Loaded), (std::vector<K>{K::Shown, K::Impression, K::Clicked, K::Dismissed}));
    EXPECT_EQ(ads.View(ad), nullptr);
}

TEST_F(HouseCardTest, ARewardedCardEarnsOnlyWhenWatchedToTheEnd) {
    struct Case {
        float watch;
        std::vector<K> closing;
    };
    const float full = HouseAdSettings{}.rewardedSeconds;
    // The close button takes a tap before the countdown ends, but then the ad is only dismissed.
    // Past the full time the reward comes first and the dismissal second.
    for (const Case& c : {Case{0.5f, {K::Dismissed}}, Case{full - 0.3f, {K::Dismissed}}, Case{full + 0.1f, {K::Rewarded, K::Dismissed}}}) {
        SCOPED_TRACE(c.watch);
        // After looks for the first match, so an Impression left from the round before would bring
        // that round's notices into the comparison.
        notices.heard.clear();
        ShowLoaded(AdFormat::Rewarded);
        StepFor(c.watch);
        Press(*card->closeButton());
        EXPECT_EQ(After(K::Impression), c.closing);
    }
}

TEST_F(HouseCardTest, TheRewardedCountdownStandsStillOutOfFocus) {
    ShowLoaded(AdFormat::Rewarded);
    const float left = card->remainingSeconds();
    Application::SetFocus(false);
    StepFor(10);
    EXPECT_FLOAT_EQ(card->remainingSeconds(), left);
    EXPECT_FALSE(card->earned());
    Application::SetFocus(true);
    // Ten seconds out of focus earned nothing: the whole remaining time still has to pass once
    // focus is back.
    StepFor(left + 0.1f);
    EXPECT_TRUE(card->earned());
}

}  // namespace
