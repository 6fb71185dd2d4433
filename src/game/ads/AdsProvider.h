#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Tween.h"
#include "engine/services/AdService.h"

// The game's client of the advertisement service: keeps one interstitial and one rewarded ad loaded
// ahead, shows the banner, and reloads after every use or failed show. A failed interstitial load
// waits for the next show request; a failed rewarded load is asked again after a delay that doubles
// from 2 s up to 60 s. Game time stands still while a full-screen ad is up. Owned by the ad manager.
class AdsProvider final : private Engine::IAdListener {
public:
    // A rewarded ad granted its reward or was dismissed: raised at both.
    static inline Engine::Event<> OnAdClosed{"AdsProvider.OnAdClosed"};

    AdsProvider(std::string bannerId, std::string interId, std::string rvId);
    ~AdsProvider();
    AdsProvider(const AdsProvider&) = delete;
    AdsProvider& operator=(const AdsProvider&) = delete;

    // `size` is the banner's maximum height in density-independent units.
    void ShowBanner(int size);
    void ShowInter();
    bool IsRvAvailable() const { return rewardedAd != 0; }
    // Asks for a rewarded ad now unless one is loaded or on its way.
    void EnsureRewardedAd();
    static constexpr float kFirstRetryDelay = 2, kLongestRetryDelay = 60;  // real seconds
    // Without a loaded rewarded ad, calls onCancelReward before returning and starts a load.
    void ShowRv(std::function<void()> onRewarded, std::function<void()> onCancelReward);
    void DestroyInterstitial();
    void DestroyRewardedAd();
    void DestroyBanner();
    // Releases every ad and loader of this client with the service: no notice reaches it any more.
    void Dispose();

    void HandleInterstitialLoaded(Engine::AdId ad);
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterClicked();
    void HandleInterstitialShown();
    void HandleInterstitialFailedToShow(const std::string& message);
    void HandleInterstitialDismissed();
    void HandleInterImpression(const std::string& data);
    void HandleAdLoaded(Engine::AdId ad);
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdClicked();
    void HandleAdShown();
    void HandleRvFailedToShow(const std::string& message);
    void HandleRvDismissed();
    void HandleImpression(const std::string& data);
    void HandleRewarded();

    Engine::AdId Interstitial() const { return interstitial; }
    Engine::AdId RewardedAd() const { return rewardedAd; }
    Engine::AdId Banner() const { return banner; }

private:
    void RequestInterstitial();
    void RequestRewardedAd();
    void OnAdNotice(const Engine::AdNotice& notice) override;
    void OnInterstitialNotice(const Engine::AdNotice& notice);
    void OnRewardedNotice(const Engine::AdNotice& notice);
    void OnBannerNotice(const Engine::AdNotice& notice);
    // An ad that has failed or been replaced is handed back to the service.
    static void Discard(Engine::AdId ad);
    void RetryRewardedAdLater();
    // Game time stops while an interstitial or rewarded ad is up, and runs on as it was after.
    void HoldGameTime(bool held);

    std::string bannerId, interId, rvId;
    Engine::AdId banner = 0;
    Engine::AdId interstitial = 0;
    Engine::AdId rewardedAd = 0;
    bool rvWatched = false;
    bool rvLoading = false;
    float rvRetryDelay = 0;  // the last wait before asking again; 0 once an ad loaded
    Engine::Tween rvRetry;
    std::function<void()> OnRewarded;
    std::function<void()> OnCancelReward;
    bool disposed = false;
};
