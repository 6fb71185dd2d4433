#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/platform/Rect.h"
#include "engine/services/HouseAdService.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Game {

// The view of one house ad on screen. A full-screen card is locked for a number of real seconds
// (an interstitial's close button appears after them; a rewarded ad earns its reward at their end)
// and fits itself to the screen; a banner only reports clicks.
class HouseAdCard final : public Engine::Component {
    VELMORA_COMPONENT(HouseAdCard)
public:
    using Callbacks = Engine::IHouseAdPresenter::Callbacks;
    // Each returns the root of a new canvas that survives scene loads.
    static Engine::GameObject& BuildBanner(const Engine::AdRequest& request, Callbacks callbacks);
    static Engine::GameObject& BuildCard(Engine::AdFormat format, const Engine::HouseAdSettings& settings,
                                         Callbacks callbacks);

    // The close button: closes at once (a rewarded card earns only when its time is up).
    void Close();
    // The call to action.
    void Click();
    // The owner is going away: report nothing any more.
    void Detach() { callbacks_ = {}; }

    float remainingSeconds() const;
    bool earned() const { return format_ == Engine::AdFormat::Rewarded && remainingSeconds() <= 0; }
    Engine::RectTransform* closeButton() const;
    Engine::RectTransform* actionButton() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Parts;
    void Build(Engine::AdFormat format, float lockSeconds, Callbacks callbacks, const Parts& parts);
    void Refresh();
    void Fit();

    Engine::AdFormat format_ = Engine::AdFormat::Banner;
    float lockSeconds_ = 0;
    float elapsed_ = 0;
    int shownSeconds_ = -1;
    bool closed_ = false;
    Engine::Rect fitted_{0, 0, -1, -1};
    Callbacks callbacks_;
    Engine::Ref<Engine::RectTransform> frame_, close_, action_;
    Engine::Ref<Engine::GameObject> countdown_;
    Engine::Ref<Engine::Text> countdownText_, status_, hint_;
    Engine::Ref<Engine::Image> progress_, closeFace_;
};

// Shows the house ads as these cards; installed into the house ad service as the game starts.
class HouseAdCardPresenter final : public Engine::IHouseAdPresenter {
public:
    Engine::GameObject& Present(const Engine::AdRequest& request, const Engine::HouseAdSettings& settings,
                                Callbacks callbacks) override;
    void Detach(Engine::GameObject& root) override;
};
void InstallHouseAdCards();

}  // namespace Game
