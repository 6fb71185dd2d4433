#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/platform/Rect.h"
#include "engine/services/AdService.h"

namespace Engine {

class GameObject;
class Image;
class RectTransform;
class Text;
struct HouseAdSettings;

// The view of one house ad on screen. A full-screen card is locked for a number of real seconds
// (an interstitial's close button appears after them; a rewarded ad earns its reward at their end)
// and fits itself to the screen; a banner only reports clicks.
class HouseAdCard final : public Component {
    VELMORA_COMPONENT(HouseAdCard)
public:
    struct Callbacks {
        std::function<void(bool earned)> closed;
        std::function<void()> clicked;
    };
    // Each returns the root of a new canvas that survives scene loads.
    static GameObject& BuildBanner(const AdRequest& request, Callbacks callbacks);
    static GameObject& BuildCard(AdFormat format, const HouseAdSettings& settings, Callbacks callbacks);

    // The close button: closes at once (a rewarded card earns only when its time is up).
    void Close();
    // The call to action.
    void Click();
    // The owner is going away: report nothing any more.
    void Detach() { callbacks_ = {}; }

    float remainingSeconds() const;
    bool earned() const { return format_ == AdFormat::Rewarded && remainingSeconds() <= 0; }
    RectTransform* closeButton() const;
    RectTransform* actionButton() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Parts;
    void Build(AdFormat format, float lockSeconds, Callbacks callbacks, const Parts& parts);
    void Refresh();
    void Fit();

    AdFormat format_ = AdFormat::Banner;
    float lockSeconds_ = 0;
    float elapsed_ = 0;
    int shownSeconds_ = -1;
    bool closed_ = false;
    Rect fitted_{0, 0, -1, -1};
    Callbacks callbacks_;
    Ref<RectTransform> frame_, close_, action_;
    Ref<GameObject> countdown_;
    Ref<Text> countdownText_, status_, hint_;
    Ref<Image> progress_, closeFace_;
};

}  // namespace Engine
