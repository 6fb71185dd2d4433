/*
 * Polls the screen each frame and refits the registered panels when something they depend on has
 * changed. Panels come in through the announce event or a direct Register call, and leave through
 * the destroy event. Refresh compares the screen with the values cached last time, so an unchanged
 * frame touches no panel.
 */
#include "framework/safearea/SafeAreaManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/safearea/SafeArea.h"

namespace Game::UI {

void SafeAreaManager::Awake() {
    MonoSingleton::Awake();
    // Leaves before subscribing, so an instance with this flag set hears no panels and is not kept
    // across scenes.
    if (_awakeDestroyObj) return;
    SafeArea::_onAnnounce.Add(this, &SafeAreaManager::Register);
    SafeArea::_onDestroyEvent.Add(this, &SafeAreaManager::Unregister);
    Refresh();
    Engine::DontDestroyOnLoad(gameObject());
}

void SafeAreaManager::OnDestroy() {
    MonoSingleton::OnDestroy();
    SafeArea::_onAnnounce.RemoveAll(this);
    SafeArea::_onDestroyEvent.RemoveAll(this);
}

void SafeAreaManager::Update() { Refresh(); }

void SafeAreaManager::Register(SafeArea& panel) {
    // A panel waking while the manager is subscribed arrives twice, by event and by direct call;
    // the second is ignored.
    if (std::find(_safeAreas.begin(), _safeAreas.end(), &panel) != _safeAreas.end()) return;
    _safeAreas.emplace_back(&panel);
    panel.ApplySafeArea(_lastSafeArea);
}

void SafeAreaManager::Unregister(SafeArea& panel) {
    // Also drops references whose panel is already gone.
    std::erase_if(_safeAreas, [&](const Engine::Ref<SafeArea>& p) { return p == &panel || !p; });
}

void SafeAreaManager::Refresh() {
    const Engine::Rect area = Engine::Screen::safeArea();
    const Engine::Vector2 screenSize{static_cast<float>(Engine::Screen::width()),
                                     static_cast<float>(Engine::Screen::height())};
    const Engine::ScreenOrientation orientation = Engine::Screen::orientation();
    const float banner = Engine::Screen::reservedBottom();
    const bool safeAreaChanged =
        area != _lastSafeArea || screenSize != _lastScreenSize || orientation != _lastOrientation;
    if (!safeAreaChanged && banner == _lastBanner) return;
    // Stored ahead of the branch, so both paths remember the new strip.
    _lastBanner = banner;
    if (!safeAreaChanged) {
        // Only the banner came or went: the panels that keep clear of it move, the insets stay.
        for (const Engine::Ref<SafeArea>& panel : _safeAreas)
            if (SafeArea* live = panel.Get()) live->ApplySafeArea(area);
        return;
    }
    _lastSafeArea = area;
    _lastScreenSize = screenSize;
    _lastOrientation = orientation;
    // Y runs up from the bottom, so the top inset is what remains above yMax: on a 1000x2000
    // screen, an area from (0, 50) to (1000, 1900) gives {0, 0, 100, 50}.
    _saveAreaOffsets = {area.x, screenSize.x - area.xMax(), screenSize.y - area.yMax(), area.y};
    for (const Engine::Ref<SafeArea>& panel : _safeAreas)
        if (SafeArea* live = panel.Get()) live->ApplySafeArea(area);
    // Raised last, so listeners find the stored values updated and the panels fitted.
    OnSaveAreaUpdated.Invoke(_saveAreaOffsets);
}

bool SafeAreaManager::IsSafeAreaEmpty() const {
    return _saveAreaOffsets.x + _saveAreaOffsets.y + _saveAreaOffsets.z + _saveAreaOffsets.w == 0;
}

float SafeAreaManager::GetSafeAreaSize(SafeAreaSides side) const {
    switch (side) {
        case SafeAreaSides::Left: return _saveAreaOffsets.x;
        case SafeAreaSides::Right: return _saveAreaOffsets.y;
        case SafeAreaSides::Top: return _saveAreaOffsets.z;
        case SafeAreaSides::Bottom: return _saveAreaOffsets.w;
        case SafeAreaSides::None: return 0;
    }
    // Reached only by a value outside the enum, such as a cast 7.
    Engine::Log::Error("Invalid Vector4 index!");
    return 0;
}

}  // namespace Game::UI
