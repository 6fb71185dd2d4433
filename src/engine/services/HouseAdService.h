#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/BasicAdService.h"

namespace Engine {

class GameObject;

// How the house-ad service answers load requests (--ads).
// FailFirst fails the first load of each format (a network hiccup) and fills every later one.
enum class HouseAdFill : uint8_t { Fill, NoFill, Fail, Slow, FailFirst };
// "fill", "nofill", "fail", "slow", "failfirst".
std::span<const char* const> HouseAdFillNames();
bool ParseHouseAdFill(std::string_view name, HouseAdFill& out);

struct HouseAdSettings {
    HouseAdFill fill = HouseAdFill::Fill;
    float loadSeconds = 0.4f;          // latency of every answer
    float slowLoadSeconds = 4;         // latency of a fill in Slow
    float interstitialCloseDelay = 3;  // seconds before an interstitial can be closed
    float rewardedSeconds = 5;         // seconds a rewarded ad must be watched to earn its reward
};

// What the house ads look like on screen; the game brings its own. A full-screen ad calls `closed`
// once, saying whether it earned its reward; any ad calls `clicked` for each press of its call to action.
class IHouseAdPresenter {
public:
    struct Callbacks {
        std::function<void(bool earned)> closed;
        std::function<void()> clicked;
    };
    virtual ~IHouseAdPresenter() = default;
    // Puts an ad on screen: the root of a canvas that survives scene loads, which the service destroys.
    virtual GameObject& Present(const AdRequest& request, const HouseAdSettings& settings, Callbacks callbacks) = 0;
    // The service takes the view down: it calls back no more.
    virtual void Detach(GameObject& root) = 0;
};

// The desktop backend: serves the game's own ads through the installed presenter. A banner strip, a
// full-screen interstitial whose close button appears after a countdown, and a rewarded ad that earns
// its reward only when watched to the end; closing it earlier cancels. Without a presenter an ad
// closes as soon as it is shown, unrewarded.
class HouseAdService final : public BasicAdService {
public:
    explicit HouseAdService(HouseAdSettings settings = {});
    ~HouseAdService() override;

    // Shared by every house ad service, made before or after it.
    static void InstallPresenter(std::unique_ptr<IHouseAdPresenter> presenter);

    AdId Load(const AdRequest& request, IAdListener& listener) override;

    const HouseAdSettings& settings() const { return settings_; }
    // The root object of an ad on screen, else null.
    GameObject* View(AdId ad) const;

protected:
    void Present(AdRecord& ad) override;
    void OnDestroyed(AdRecord& ad) override;

private:
    struct ViewOf {
        AdId ad;
        Ref<GameObject> root;
    };
    HouseAdSettings settings_;
    std::vector<ViewOf> views_;
    bool failedFirst_[3] = {};  // per format, for FailFirst
};

}  // namespace Engine
