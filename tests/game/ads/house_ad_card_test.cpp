// The house ad cards driven through the event system, as a player's touches would.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/services/AdFixture.h"
#include "engine/services/HouseAdService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/HouseAdCard.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Game::HouseAdCard;
using K = AdNoticeKind;

namespace {

class HouseCardTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Game::InstallHouseAdCards();
    }
    void TearDown() override {
        // TearDown runs even when a test stops early, so a focus loss set by a test cannot leak
        // into the next one.
        Application::SetFocus(true);
        HouseAdService::InstallPresenter(nullptr);
        EngineFixture::TearDown();
    }
    // Steps 0.1 s past the load time so that the ad is ready when Show is called, then one frame
    // more before the card is looked up. Each call points card at the newest ad; the pointer is no
    // use once that ad is dismissed.
    AdId ShowLoaded(AdFormat format) {
        const AdId ad = ads.Load({format, "house"}, notices);
        StepFor(ads.settings().loadSeconds + 0.1f);
        ads.Show(ad);
        Step(0.02f);
        card = ads.View(ad)->GetComponent<HouseAdCard>();
        return ad;
    }
    void Press(RectTransform& rt) {
        const Vector2 at = rt.screenRect().center();
        EventSystem::current()->ProcessPointer(0, TouchPhase::Began, at);
        EventSystem::current()->ProcessPointer(0, TouchPhase::Ended, at);
        Step(0.02f, 2);
    }
    // Gives what was heard after the first notice of this kind, which must have been heard.
    // Loaded, Shown, Impression with Loaded gives Shown, Impression.
    std::vector<K> After(K kind) const {
        std::vector<K> kinds = notices.Kinds();
        kinds.erase(kinds.begin(), std::find(kinds.begin(), kinds.end(), kind) + 1);
        return kinds;
    }
    ::Test::NoticeLog notices;
    // Declared after notices, so it is destroyed first and its listener outlives it.
    HouseAdService ads;
    HouseAdCard* card = nullptr;
};

TEST_F(HouseCardTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    const AdId ad = ShowLoaded(AdFormat::Interstitial);
    ASSERT_NE(EventSystem::current(), nullptr);  // the card brings one when the scene has none
    Press(*card->actionButton());
    EXPECT_FALSE(card->closeButton()->gameObject().activeInHierarchy());
    // The frames stepped since Show add at most 0.06 s, so this stops at least 0.14 s short of the
    // delay; the next 0.3 s carries it past.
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
    for (const Case& c : {Case{0.5f, {K::Dismissed}}, Case{full - 0.3f, {K::Dismissed}},
                          Case{full + 0.1f, {K::Rewarded, K::Dismissed}}}) {
        SCOPED_TRACE(c.watch);
        // After looks for the first Impression, so notices left from the previous case would be
        // counted as this one's.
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
    StepFor(left + 0.1f);
    EXPECT_TRUE(card->earned());
}

}  // namespace
