#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/platform/Rect.h"
#include "engine/platform/Screen.h"
#include "framework/helpers/MonoSingleton.h"

namespace Game::UI {

class SafeArea;

enum class SafeAreaSides : std::int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3, None = 4 };

// Keeps the unsafe insets at the four screen edges up to date and fits the registered panels into the
// safe area. Lives for the whole run once created.
class SafeAreaManager final : public Core::MonoSingleton<SafeAreaManager> {
    VELMORA_COMPONENT(SafeAreaManager)
public:
    // The insets (left, right, top, bottom) in pixels; raised whenever the safe area, the screen size
    // or the orientation changed.
    Engine::Event<Engine::Vector4> OnSaveAreaUpdated;

    const Engine::Vector4& SafeAreaOffsets() const { return _saveAreaOffsets; }
    // Pixels from the bottom-left corner.
    const Engine::Rect& SafeAreaRect() const { return _lastSafeArea; }
    Engine::ScreenOrientation ScreenOrientation() const { return _lastOrientation; }
    bool IsSafeAreaEmpty() const;
    // The inset at one edge; 0 for None.
    float GetSafeAreaSize(SafeAreaSides side) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class SafeArea;
    void Register(SafeArea& panel);
    void Unregister(SafeArea& panel);
    void Refresh();

    Engine::Vector4 _saveAreaOffsets{0, 0, 0, 0};
    Engine::Rect _lastSafeArea;
    Engine::Vector2 _lastScreenSize{0, 0};
    Engine::ScreenOrientation _lastOrientation = Engine::ScreenOrientation::AutoRotation;
    float _lastBanner = 0;
    std::vector<Engine::Ref<SafeArea>> _safeAreas;
};

}  // namespace Game::UI
