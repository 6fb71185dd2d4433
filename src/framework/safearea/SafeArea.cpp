#include "framework/safearea/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/safearea/SafeAreaManager.h"

namespace Game::UI {

void SafeArea::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_conformX", _conformX);
    Engine::Field(v, "_conformY", _conformY);
    Engine::Field(v, "_clearBanner", _clearBanner);
}

void SafeArea::Awake() {
    _panel = gameObject().GetComponent<Engine::RectTransform>();
    if (!_panel) Engine::Log::Error("SafeArea on '{}': the object has no RectTransform", gameObject().Path());
    _onAnnounce.Invoke(*this);
    // Also straight to the manager, made here if there is none: one made earlier in this batch has
    // not woken to hear announcements yet, and fits every panel it holds when it does.
    SafeAreaManager::Instance()->Register(*this);
}

void SafeArea::OnDestroy() { _onDestroyEvent.Invoke(*this); }

void SafeArea::ApplySafeArea(const Engine::Rect& area) {
    const float screenWidth = static_cast<float>(Engine::Screen::width());
    const float screenHeight = static_cast<float>(Engine::Screen::height());
    const float x = _conformX ? area.x : 0, width = _conformX ? area.width : screenWidth;
    float y = _conformY ? area.y : 0, height = _conformY ? area.height : screenHeight;
    if (_clearBanner) {
        const float strip = std::min(Engine::Screen::reservedBottom(), height);
        y += strip;
        height -= strip;
    }
    Engine::RectTransform* panel = _panel.Get();
    if (!panel || screenWidth < 1 || screenHeight < 1) return;
    const Engine::Vector2 min{x / screenWidth, y / screenHeight};
    const Engine::Vector2 max{(x + width) / screenWidth, (y + height) / screenHeight};
    if (min.x < 0 || min.y < 0 || max.x < 0 || max.y < 0) return;
    panel->SetAnchors(min, max);
}

}  // namespace Game::UI
