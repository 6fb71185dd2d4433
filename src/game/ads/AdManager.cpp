/*
 * Decides when ads are shown and passes the requests to an AdsProvider that it owns. Once the
 * cooldown has elapsed, a finished closing transition leads to an interstitial after a short
 * delay, by way of the pop-up if that is enabled. Rewarded ads are requested through ShowRv,
 * whatever the cooldown says. Both kinds restart the cooldown.
 */
#include "game/ads/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "game/flow/GameManager.h"
#include "game/screens/LevelTransitionUI.h"

namespace {
constexpr float kInterstitialDelay = 0.3f;  // real seconds after the closing transition
}

void AdManager::Awake() {
    // Placed in a scene that loads more than once: only the first manager serves the whole run.
    if (!Claim(this)) {
        // Leaves before any subscription or provider is made, so the duplicate has no adsProvider;
        // the other methods check for that.
        Engine::Destroy(&gameObject());
        return;
    }
    Engine::DontDestroyOnLoad(gameObject());
    adCooldown.Reset();
    if (showAdsPopUp && adsPopUp) adsPopUp->OnFinished.Add(this, &AdManager::ShowInterstitial);
    LevelTransitionUI::OnTransitionOutFinished.Add(this, &AdManager::OnTransitionOutFinished);
    GameManager::OnGameOver.Add(this, &AdManager::OnGameOver);
    adsProvider = std::make_unique<AdsProvider>(bannerId, interId, rvId);
    if (showBanner) adsProvider->ShowBanner(bannerMaxHeight);
}

void AdManager::OnDestroy() {
    if (adsProvider) adsProvider->Dispose();
    AdsProvider::OnAdClosed.Remove(this, &AdManager::OnProviderAdClosed);
    Release(this);
}

void AdManager::OnTransitionOutFinished() {
    if (!adCooldown.IsElapsed()) return;
    Engine::Tweens::DelayedCall(
        kInterstitialDelay,
        [this] {
            // Decided when the delay ends, so a pop-up that has gone by then is skipped and the
            // interstitial is shown directly.
            if (showAdsPopUp && adsPopUp)
                adsPopUp->Show();
            else
                ShowInterstitial();
        },
        true)
        .SetTarget(this);
}

// A loss may want a revive: a rewarded ad that failed earlier is asked for again now.
void AdManager::OnGameOver(bool win) {
    if (!win && adsProvider) adsProvider->EnsureRewardedAd();
}

void AdManager::ShowInterstitial() {
    adCooldown.Reset();
    if (adsProvider) adsProvider->ShowInter();
}

void AdManager::ShowRv(int id, std::function<void(int)> onGetReward, std::function<void()> onClosedRv,
                       const Engine::Object* owner) {
    if (!adsProvider) {  // a copy that removed itself serves nothing
        // No reward is given and OnAdOpen is not raised, but the close callback still runs so that
        // a waiting caller can go on.
        if (onClosedRv) onClosedRv();
        return;
    }
    OnAdOpen.Invoke();
    adCooldown.Reset();  // a rewarded ad holds the next interstitial back too
    // Dropped before it is added again below, so a repeated request doesn't pile up subscriptions.
    AdsProvider::OnAdClosed.Remove(this, &AdManager::OnProviderAdClosed);
    const Engine::ObjectId ownerId = owner ? owner->Id() : Engine::ObjectId{};
    // The owner may be destroyed while the ad is up, so it is looked up by id when a callback
    // runs, not held as a pointer. Without an owner the callbacks count as live.
    const auto live = [ownerId] { return !ownerId || Engine::Object::Find(ownerId) != nullptr; };
    adsProvider->ShowRv(
        [onGetReward = std::move(onGetReward), id, live] {
            if (onGetReward && live()) onGetReward(id);
        },
        [onClosedRv = std::move(onClosedRv), live] {
            if (onClosedRv && live()) onClosedRv();
        });
    AdsProvider::OnAdClosed.Add(this, &AdManager::OnProviderAdClosed);
}

void AdManager::OnProviderAdClosed() {
    // Subscribed for one rewarded ad at a time, so it removes itself before passing the close on.
    AdsProvider::OnAdClosed.Remove(this, &AdManager::OnProviderAdClosed);
    OnAdClosed.Invoke();
}

void AdManager::Reflect(Engine::FieldVisitor& v) {
    using Engine::Field;
    Field(v, "adCooldown", adCooldown);
    Field(v, "showAdsPopUp", showAdsPopUp);
    Field(v, "adsPopUp", adsPopUp);
    Field(v, "showBanner", showBanner);
    Field(v, "bannerMaxHeight", bannerMaxHeight);
    Field(v, "bannerId", bannerId);
    Field(v, "interId", interId);
    Field(v, "rvId", rvId);
}
