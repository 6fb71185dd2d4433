#pragma once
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
    float loadSeconds = 0.4f;            // latency of every answer
    float slowLoadSeconds = 4;           // latency of a fill in Slow
    float interstitialCloseDelay = 3;    // seconds before an interstitial can be closed
    float rewardedSeconds = 5;           // seconds a rewarded ad must be watched to earn its reward
};

// The desktop backend: serves the game's own ads, drawn with the engine UI on canvases that survive
// scene loads. A banner strip, a full-screen interstitial card whose close button appears after a
// countdown, and a rewarded card that earns its reward only when watched to the end; closing it
// earlier cancels. The countdowns are real time and stand still while the app is out of focus.
class HouseAdService final : public BasicAdService {
public:
    explicit HouseAdService(HouseAdSettings settings = {});
    ~HouseAdService() override;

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
