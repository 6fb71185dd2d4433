#include <gtest/gtest.h>

#include <optional>

#include "AdsFixture.h"
#include "game/ads/AdsProvider.h"

using Engine::AdFormat;

namespace {

class AdsProviderTest : public Test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        closed = 0;
        AdsProvider::OnAdClosed.Add(nullptr, this, [this] { ++closed; });
    }
    void TearDown() override {
        AdsProvider::OnAdClosed.Remove(nullptr, this);
        provider.reset();
        AdsFixture::TearDown();
    }
    // The client starts loading as it is made.
    void Start() { provider.emplace("banner", "inter", "rv"); }
    void ShowRv() {
        provider->ShowRv([this] { ++rewarded; }, [this] { ++cancelled; });
    }
    std::optional<AdsProvider> provider;  // made once the recording service is in
    int rewarded = 0, cancelled = 0, closed = 0;
};

TEST_F(AdsProviderTest, ARewardedAdGrantsOnlyWhenWatchedAndAlwaysReloads) {
    struct Case {
        bool watched;
        int rewarded, cancelled, closed;
    };
    Start();
    for (const Case c : {Case{true, 1, 0, 2}, Case{false, 0, 1, 1}}) {
        SCOPED_TRACE(c.watched);
        rewarded = cancelled = closed = 0;
        Step(0.02f);
        ASSERT_TRUE(provider->IsRvAvailable());
        const int loads = Loads(AdFormat::Rewarded);
        ShowRv();
        Step(0.02f);
        ads->Close(c.watched);
        Step(0.02f);
        EXPECT_EQ(rewarded, c.rewarded);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(Loads(AdFormat::Rewarded), loads + 1);
    }
}

TEST_F(AdsProviderTest, ShowRvWithNothingLoadedCancelsAtOnceAndLoads) {
    Start();
    ShowRv();  // the first load has not answered yet
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 2);
    Step(0.02f, 2);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Shows(AdFormat::Rewarded), 0);
}

// A failed interstitial load waits for the next show request; a failed show or a closed ad reloads at once.
TEST_F(AdsProviderTest, FailuresReloadAsTheirKindSays) {
    ads->fills = false;
    Start();
    Step(0.02f, 3);
    EXPECT_FALSE(provider->IsRvAvailable());
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);
    EXPECT_TRUE(LogContains("MYLOG inter failed to load no fill"));
    EXPECT_TRUE(LogContains("MYLOG reward ad failed to load: no fill"));

    ads->fills = true;
    provider->ShowInter();  // nothing loaded: nothing shown, a load starts
    EXPECT_EQ(Shows(AdFormat::Interstitial), 0);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2);
    Step(0.02f);
    provider->ShowInter();
    EXPECT_TRUE(LogContains("MYLOG inter != null"));
    Step(0.02f);
    ads->Close(false);
    Step(0.02f);
    EXPECT_TRUE(LogContains("MYLOG inter dismissed"));
    EXPECT_EQ(Loads(AdFormat::Interstitial), 3);

    // A show that fails: the ad is released and another one loaded; no callback runs.
    ShowRv();
    EXPECT_EQ(cancelled, 1);
    Step(0.02f);
    ads->Show(provider->RewardedAd());  // someone else shows it first
    Step(0.02f);
    ShowRv();
    Step(0.02f);
    EXPECT_TRUE(LogContains("MYLOG rv failed to load the ad was already shown"));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 3);
}

// A failed or empty rewarded load is asked again after 2 s, then after twice the last wait up to
// 60 s; a game over's ask goes at once unless a load is on its way; an ad that loads ends the waits.
TEST_F(AdsProviderTest, AFailedRewardedLoadIsAskedAgainAfterGrowingWaits) {
    ads->fills = false;
    Start();
    Step(0.02f, 2);
    ASSERT_EQ(Loads(AdFormat::Rewarded), 1);
    std::vector<float> waits;
    float since = 0;
    for (int loads = 1; waits.size() < 7; Step(0.02f)) {
        since += 0.02f;
        if (Loads(AdFormat::Rewarded) == loads) continue;
        loads = Loads(AdFormat::Rewarded);
        waits.push_back(since);
        since = 0;
    }
    const float expected[] = {2, 4, 8, 16, 32, 60, 60};
    for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 0.05f) << "wait " << i;

    ads->fills = true;
    provider->EnsureRewardedAd();  // a game over while the next ask waits
    EXPECT_EQ(Loads(AdFormat::Rewarded), 9);
    provider->EnsureRewardedAd();
    EXPECT_EQ(Loads(AdFormat::Rewarded), 9) << "one load on its way is enough";
    Step(0.02f, 2);
    EXPECT_TRUE(provider->IsRvAvailable());
    StepFor(130);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 9) << "the waiting ask was dropped";
}

TEST_F(AdsProviderTest, TheBannerShowsOnceLoadedAndOnlyOneStays) {
    Start();
    provider->ShowBanner(100);
    provider->ShowBanner(100);
    Step(0.02f);
    EXPECT_TRUE(LogContains("MYLOG showingbanner"));
    EXPECT_EQ(Loads(AdFormat::Banner), 2);
    EXPECT_EQ(Shows(AdFormat::Banner), 1);
    EXPECT_EQ(ads->Count(Engine::RecordingAdService::Call::What::Destroy, AdFormat::Banner), 1);
}

TEST_F(AdsProviderTest, ADisposedClientHearsNothing) {
    Start();
    provider->Dispose();
    Step(0.02f, 2);
    EXPECT_FALSE(provider->IsRvAvailable());
    EXPECT_EQ(ads->QueuedNoticeCount(), 0u);
}

}  // namespace
