#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Rect.h"

namespace Engine {
class RectTransform;
}

namespace Game::UI {

// A panel fitted into the device's safe area by the safe-area manager, on the axes it conforms to;
// one that keeps clear of the banner also ends above the strip a banner holds at the bottom. A panel
// makes the manager when none is live, so every panel is fitted.
class SafeArea final : public Engine::Component {
    VELMORA_COMPONENT(SafeArea)
public:
    bool ConformsX() const { return _conformX; }
    bool ConformsY() const { return _conformY; }
    // Sets the panel's anchors to the area (pixels from the bottom-left), as fractions of the screen.
    void ApplySafeArea(const Engine::Rect& area);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class SafeAreaManager;
    static inline Engine::Event<SafeArea&> _onAnnounce{"SafeArea.OnAnnounce"};
    static inline Engine::Event<SafeArea&> _onDestroyEvent{"SafeArea.OnDestroyEvent"};

    Engine::Ref<Engine::RectTransform> _panel;
    bool _conformX = true;
    bool _conformY = true;
    bool _clearBanner = false;
};

}  // namespace Game::UI
