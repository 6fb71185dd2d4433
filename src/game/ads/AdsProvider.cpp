/*
 * Keeps the ids of one interstitial, one rewarded ad and one banner, where 0 means none, and moves
 * them through load, show and close. Requests go to the service with this object as listener;
 * OnAdNotice sorts the answers by format and then by kind, and the handlers store, drop or reload
 * the ad. Load results of full-screen ads are taken for any id, while their other notices count
 * for the stored ad alone. Both full-screen formats hold game time from the show until the ad is
 * dismissed or fails to show.
 */
#include "game/ads/AdsProvider.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "framework/helpers/RoutineHelper.h"
#include "framework/time/TimeManager.h"

using Engine::AdFormat;
using Engine::AdId;
using Engine::AdNoticeKind;
using Engine::Log;

namespace {
Engine::IAdService& Service() { return Engine::Ads::Service(); }
}  // namespace

AdsProvider::AdsProvider(std::string bannerId_, std::string interId_, std::string rvId_)
    : bannerId(std::move(bannerId_)), interId(std::move(interId_)), rvId(std::move(rvId_)) {
    // Both full-screen ads are asked for right away, since a show works only with an ad that is
    // already loaded; the banner waits for ShowBanner.
    RequestInterstitial();
    RequestRewardedAd();
}

AdsProvider::~AdsProvider() { Dispose(); }

void AdsProvider::Dispose() {
    // The destructor calls this again after an explicit Dispose, so the second run must do
    // nothing.
    if (disposed) return;
    disposed = true;
    // The waiting retry captures this object and must not fire once it is gone.
    Game::Core::RoutineHelper::Stop(rvRetry);
    // An ad may still be up here; its dismissal will no longer be heard, so the hold on game time
    // is lifted now.
    HoldGameTime(false);
    Service().Release(*this);
    banner = interstitial = rewardedAd = 0;
    OnRewarded = OnCancelReward = nullptr;
}

void AdsProvider::Discard(AdId ad) {
    if (ad) Service().Destroy(ad);
}

void AdsProvider::RequestInterstitial() {
    if (disposed) return;
    Log::Info("MYLOG loading inter");
    Service().Load({AdFormat::Interstitial, interId}, *this);
}

void AdsProvider::RequestRewardedAd() {
    if (disposed) return;
    // A load started by a show request takes the place of a waiting retry, which would otherwise
    // ask a second time.
    Game::Core::RoutineHelper::Stop(rvRetry);
    // Set before Load, so that an answer arriving during the call can clear it again.
    rvLoading = true;
    Service().Load({AdFormat::Rewarded, rvId}, *this);
}

void AdsProvider::EnsureRewardedAd() {
    // During a retry's wait rvLoading is false, so this asks at once instead of waiting for the
    // timer.
    if (!rewardedAd && !rvLoading) RequestRewardedAd();
}

// One failed or empty answer must not cost every later revive of the session.
void AdsProvider::RetryRewardedAdLater() {
    // Failures in a row wait 2, 4, 8, 16, 32 and then 60 s each time; a successful load sets the
    // delay back to 0, so the next failure starts at 2 again.
    rvRetryDelay = rvRetryDelay > 0 ? std::min(2 * rvRetryDelay, kLongestRetryDelay) : kFirstRetryDelay;
    Log::Info("MYLOG reward ad asked again in {} s", rvRetryDelay);
    rvRetry = Game::Core::RoutineHelper::WaitForAction(
        [this] {
            // The handle is emptied first because RequestRewardedAd stops rvRetry, which would be
            // the very tween now running this callback.
            rvRetry = {};
            RequestRewardedAd();
        },
        rvRetryDelay, true);
}

void AdsProvider::HoldGameTime(bool held) {
    if (held)
        Game::Core::TimeManager::SetScaleFactor(this, 0);
    else
        Game::Core::TimeManager::ClearScaleFactor(this);
}

void AdsProvider::ShowBanner(int size) {
    if (disposed) return;
    Log::Info("MYLOG showingbanner");
    const int width = Service().PixelsToUnits(static_cast<int>(Engine::Screen::safeArea().width));
    DestroyBanner();  // one banner on screen, however often this is called
    Engine::AdRequest request{AdFormat::Banner, bannerId};
    request.bannerWidth = width;
    request.bannerMaxHeight = size;
    // The id is kept from the moment of the request, unlike the full-screen ads, whose ids are
    // stored when they have loaded.
    banner = Service().Load(request, *this);
}

void AdsProvider::DestroyBanner() {
    Discard(banner);
    banner = 0;
}

void AdsProvider::ShowInter() {
    Log::Info("MYLOG showingInter");
    if (!interstitial) {
        // Nothing is shown by this call: the ad that arrives waits for the next ShowInter.
        RequestInterstitial();
        return;
    }
    Log::Info("MYLOG inter != null");
    // Held before Show, so that a failure reported during the call releases the hold after it was
    // taken.
    HoldGameTime(true);
    Service().Show(interstitial);
}

void AdsProvider::ShowRv(std::function<void()> onRewarded, std::function<void()> onCancelReward) {
    Log::Info("MYLOG showingRv");
    if (!rewardedAd) {
        // The argument is called directly; the stored callbacks stay as they were.
        if (onCancelReward) onCancelReward();
        RequestRewardedAd();
        return;
    }
    // A reward from the showing before must not suppress this one's cancel callback.
    rvWatched = false;
    OnRewarded = std::move(onRewarded);
    OnCancelReward = std::move(onCancelReward);
    HoldGameTime(true);
    Service().Show(rewardedAd);
}

void AdsProvider::DestroyInterstitial() {
    Discard(interstitial);
    interstitial = 0;
}

void AdsProvider::DestroyRewardedAd() {
    if (!rewardedAd) return;
    rvWatched = false;
    // The callbacks go with the ad, so whoever still needs them must call them before destroying
    // it.
    OnRewarded = OnCancelReward = nullptr;
    Discard(rewardedAd);
    rewardedAd = 0;
}

void AdsProvider::OnAdNotice(const Engine::AdNotice& notice) {
    switch (notice.format) {
        case AdFormat::Interstitial: OnInterstitialNotice(notice); break;
        case AdFormat::Rewarded: OnRewardedNotice(notice); break;
        case AdFormat::Banner: OnBannerNotice(notice); break;
    }
}

void AdsProvider::OnInterstitialNotice(const Engine::AdNotice& n) {
    if (n.kind == AdNoticeKind::Loaded) return HandleInterstitialLoaded(n.ad);
    if (n.kind == AdNoticeKind::FailedToLoad) {
        Discard(n.ad);
        return HandleInterstitialFailedToLoad(n.text);
    }
    if (n.ad != interstitial) return;  // only the stored interstitial's notices are listened to
    switch (n.kind) {
        case AdNoticeKind::Clicked: HandleInterClicked(); break;
        case AdNoticeKind::Shown: HandleInterstitialShown(); break;
        case AdNoticeKind::FailedToShow: HandleInterstitialFailedToShow(n.text); break;
        case AdNoticeKind::Impression: HandleInterImpression(n.text); break;
        case AdNoticeKind::Dismissed: HandleInterstitialDismissed(); break;
        default: break;
    }
}

void AdsProvider::OnRewardedNotice(const Engine::AdNotice& n) {
    if (n.kind == AdNoticeKind::Loaded) return HandleAdLoaded(n.ad);
    if (n.kind == AdNoticeKind::FailedToLoad) {
        Discard(n.ad);
        return HandleAdFailedToLoad(n.text);
    }
    // Late notices of an ad that was replaced or destroyed end here.
    if (n.ad != rewardedAd) return;
    switch (n.kind) {
        case AdNoticeKind::Clicked: HandleAdClicked(); break;
        case AdNoticeKind::Shown: HandleAdShown(); break;
        case AdNoticeKind::FailedToShow: HandleRvFailedToShow(n.text); break;
        case AdNoticeKind::Impression: HandleImpression(n.text); break;
        case AdNoticeKind::Rewarded: HandleRewarded(); break;
        case AdNoticeKind::Dismissed: HandleRvDismissed(); break;
        default: break;
    }
}

void AdsProvider::OnBannerNotice(const Engine::AdNotice& n) {
    // Load results are checked too, so a banner already destroyed is not shown when its answer
    // comes in late.
    if (n.ad != banner) return;
    if (n.kind == AdNoticeKind::Loaded) Service().Show(banner);
    if (n.kind == AdNoticeKind::FailedToLoad) Log::Warning("MYLOG banner failed to load {}", n.text);
}

void AdsProvider::HandleInterstitialLoaded(AdId ad) {
    Log::Info("MYLOG inter loaded {}", Service().Describe(ad));
    // Two loads can be in flight (a show request while one loads): the newer ad replaces the older.
    if (interstitial && interstitial != ad) DestroyInterstitial();
    // A repeated notice for the stored ad passes the test above and leaves it in place.
    interstitial = ad;
}

void AdsProvider::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::Warning("MYLOG inter failed to load {}", message);
    DestroyInterstitial();
}

void AdsProvider::HandleInterClicked() { Log::Info("MYLOG inter clicked"); }
void AdsProvider::HandleInterstitialShown() { Log::Info("MYLOG inter shown"); }

void AdsProvider::HandleInterstitialFailedToShow(const std::string& message) {
    Log::Warning("MYLOG inter failed to show: {}", message);
    // A failed show ends like a dismissal: time runs on, the ad is dropped and the next one is
    // requested.
    HoldGameTime(false);
    DestroyInterstitial();
    RequestInterstitial();
}

void AdsProvider::HandleInterstitialDismissed() {
    Log::Info("MYLOG inter dismissed");
    HoldGameTime(false);
    DestroyInterstitial();
    RequestInterstitial();
}

void AdsProvider::HandleInterImpression(const std::string& data) {
    Log::Info("MYLOG inter impression data claimed: {}", data);
}

void AdsProvider::HandleAdLoaded(AdId ad) {
    rvLoading = false;
    rvRetryDelay = 0;
    if (rewardedAd && rewardedAd != ad) DestroyRewardedAd();
    rewardedAd = ad;
}

void AdsProvider::HandleAdFailedToLoad(const std::string& message) {
    Log::Warning("MYLOG reward ad failed to load: {}", message);
    rvLoading = false;
    DestroyRewardedAd();
    RetryRewardedAdLater();
}

void AdsProvider::HandleAdClicked() { Log::Info("MYLOG reward failed clicked"); }
void AdsProvider::HandleAdShown() { Log::Info("MYLOG reward failed successfully shown"); }

void AdsProvider::HandleRvFailedToShow(const std::string& message) {
    Log::Warning("MYLOG rv failed to load {}", message);
    HoldGameTime(false);
    DestroyRewardedAd();
    RequestRewardedAd();
}

void AdsProvider::HandleImpression(const std::string& data) {
    Log::Info("MYLOG reward impression data claimed: {}", data);
}

void AdsProvider::HandleRewarded() {
    // Marked before the callback runs; HandleRvDismissed reads it later to tell a watched ad from
    // one closed early. Game time stays held until then.
    rvWatched = true;
    // Copied: a callback may start the next showing, which replaces the stored ones.
    if (auto reward = OnRewarded) reward();
    OnAdClosed.Invoke();
}

void AdsProvider::HandleRvDismissed() {
    // Time is released before the callbacks, so they run with this hold gone. The ad is destroyed
    // after them, because that clears the stored callbacks.
    HoldGameTime(false);
    if (!rvWatched)
        if (auto cancel = OnCancelReward) cancel();
    OnAdClosed.Invoke();
    DestroyRewardedAd();
    RequestRewardedAd();
}
