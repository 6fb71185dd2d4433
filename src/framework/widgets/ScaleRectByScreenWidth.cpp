/*
 * Shrinks UI rects on screens that are narrower than a reference aspect. NarrowScreenScale does
 * the arithmetic and CurrentScale feeds it the live screen size. The composed variant multiplies
 * whatever scale a rect has now, while the component works from scales it recorded in Start.
 */
#include "framework/widgets/ScaleRectByScreenWidth.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"

namespace Game::UI {

namespace {
float CurrentScale(const Engine::Vector2& refResolution, float scaleFactor) {
    return NarrowScreenScale(refResolution, scaleFactor, static_cast<float>(Engine::Screen::width()),
                             static_cast<float>(Engine::Screen::height()));
}
}  // namespace

float NarrowScreenScale(const Engine::Vector2& refResolution, float scaleFactor, float screenWidth,
                        float screenHeight) {
    // A degenerate reference or screen has no aspect to compare.
    if (refResolution.y <= 0 || refResolution.x <= 0 || screenHeight <= 0 || screenWidth <= 0) return 1;
    const float refAspect = refResolution.x / refResolution.y;
    const float screenAspect = screenWidth / screenHeight;
    if (refAspect <= screenAspect) return 1;
    // With a 1080x1920 reference (0.5625) and a 1080x2400 screen (0.45) the ratio is 0.8: a
    // scaleFactor of 1 gives 0.8, 0.5 gives 0.9 and 0 gives 1.
    return (screenAspect / refAspect - 1) * std::clamp(scaleFactor, 0.f, 1.f) + 1;
}

void ScaleRectByScreenWidth_Composed::ChangeScale(Engine::RectTransform& windowRect) const {
    Engine::Transform& t = windowRect.transform();
    t.SetLocalScale(t.localScale() * CurrentScale(_refResolution, _scaleFactor));
}

void ScaleRectByScreenWidth_Composed::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_scaleFactor", _scaleFactor);
    Engine::Field(v, "_refResolution", _refResolution);
}

void ScaleRectByScreenWidth_Generic::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_scaleFactor", _scaleFactor);
    Engine::Field(v, "_refResolution", _refResolution);
    Engine::Field(v, "_targetRects", _targetRects);
    Engine::Field(v, "_alwaysUpdate", _alwaysUpdate);
}

void ScaleRectByScreenWidth_Generic::Start() {
    _initScales.clear();
    // A missing rect still gets an entry, so index i means the same rect in both vectors.
    for (const Engine::Ref<Engine::RectTransform>& rect : _targetRects)
        _initScales.push_back(rect ? rect->transform().localScale() : Engine::Vec3::one);
    Apply();
    // A single pass is enough here, so the component switches itself off.
    if (!_alwaysUpdate) SetEnabled(false);
}

void ScaleRectByScreenWidth_Generic::Update() { Apply(); }

void ScaleRectByScreenWidth_Generic::Apply() {
    const float k = CurrentScale(_refResolution, _scaleFactor);
    // Starts from the recorded scale, not the current one, so repeated updates don't compound the
    // shrinking.
    for (size_t i = 0; i < _targetRects.size(); ++i)
        if (Engine::RectTransform* rect = _targetRects[i].Get()) rect->transform().SetLocalScale(_initScales[i] * k);
}

}  // namespace Game::UI
