#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class FieldVisitor;
}

namespace Game::UI {

// The factor that shrinks UI on screens narrower than the reference aspect (1 elsewhere):
// (screen aspect / reference aspect - 1) × scaleFactor clamped to 0..1, plus 1.
float NarrowScreenScale(const Engine::Vector2& refResolution, float scaleFactor, float screenWidth, float screenHeight);

// The narrow-screen scaling embedded in another component.
class ScaleRectByScreenWidth_Composed {
public:
    const Engine::Vector2& RefResoulution() const { return _refResolution; }
    float RefAspect() const { return _refResolution.x / _refResolution.y; }
    // Multiplies the rect's current local scale by the factor for the current screen, so calling it
    // again shrinks again.
    void ChangeScale(Engine::RectTransform& windowRect) const;
    void Reflect(Engine::FieldVisitor& v);

private:
    float _scaleFactor = 1;
    Engine::Vector2 _refResolution{1080, 1920};
};

// Scales its target rects for narrow screens from their scales at start; once, or every frame.
class ScaleRectByScreenWidth_Generic final : public Engine::Component {
    VELMORA_COMPONENT(ScaleRectByScreenWidth_Generic)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    float _scaleFactor = 1;
    Engine::Vector2 _refResolution{1080, 1920};
    std::vector<Engine::Ref<Engine::RectTransform>> _targetRects;
    std::vector<Engine::Vector3> _initScales;
    bool _alwaysUpdate = false;
};

}  // namespace Game::UI
