#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instances.h"
#include "framework/timers/Cooldown.h"
#include "game/ads/AdsPopUp.h"
#include "game/ads/AdsProvider.h"

// The advertising policy: the banner at start, an interstitial after a won level at most once per
// 61 s of real time (optionally after a countdown pop-up), and rewarded ads for callers such as the
// revive. Survives scene loads; the first manager stays and a later copy removes its own object.
class AdManager final : public Engine::Component, public Engine::FirstInstance<AdManager> {
    VELMORA_COMPONENT(AdManager)
public:
    // A rewarded ad is about to be shown; the one started by the last ShowRv has closed.
    static inline Engine::Event<> OnAdOpen{"AdManager.OnAdOpen"};
    static inline Engine::Event<> OnAdClosed{"AdManager.OnAdClosed"};

    bool IsRvAvailable() const { return adsProvider && adsProvider->IsRvAvailable(); }
    // Shows a rewarded ad: onGetReward(id) once it was watched to the end, else onClosedRv when it
    // closed without a reward (or at once, when none is loaded). Callbacks that belong to a component
    // pass it as `owner`: they are dropped if it is destroyed meanwhile.
    void ShowRv(int id, std::function<void(int)> onGetReward, std::function<void()> onClosedRv,
                const Engine::Object* owner = nullptr);

    // The level-end step, on LevelTransitionUI.OnTransitionOutFinished: the closing level transition
    // after a won level ends here.
    void OnTransitionOutFinished();

    AdsProvider* Provider() const { return adsProvider.get(); }
    const Game::Core::CooldownUnscaled& Cooldown() const { return adCooldown; }
    void Reflect(Engine::FieldVisitor& v) override;

    // Settings from the scene data, read when the manager wakes.
    bool showAdsPopUp = false;
    Engine::Ref<AdsPopUp> adsPopUp;
    bool showBanner = true;
    int bannerMaxHeight = 100;  // density-independent units
    std::string bannerId, interId, rvId;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowInterstitial();
    void OnProviderAdClosed();
    void OnGameOver(bool win);

    Game::Core::CooldownUnscaled adCooldown{61};
    std::unique_ptr<AdsProvider> adsProvider;
};
