#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
VELMORA_ENUM(RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1})

// The root of a UI tree drawn in screen space after the 3D scene. Canvases draw in increasing
// sortOrder (equal orders in the order they were enabled); a nested canvas draws with its parent.
class Canvas final : public Component {
    VELMORA_COMPONENT(Canvas)
public:
    int sortOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Kept for canvases bound to a camera; both modes draw in screen space here.
    Ref<Camera> worldCamera;
    float planeDistance = 100;

    bool isRootCanvas() const;
    // Canvas units to pixels: from the CanvasScaler on the object, else 1.
    float scaleFactor() const;

    // Enabled root canvases, lowest sortOrder first (drawing order).
    static void RootCanvases(std::vector<Canvas*>& out);
    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
VELMORA_ENUM(ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1})

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
VELMORA_ENUM(ScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1})

// Sizes a canvas for the screen. With ScaleWithScreenSize and MatchWidthOrHeight the scale blends, in
// log space, between fitting the reference width (match 0) and the reference height (match 1). Expand
// fits the whole reference rectangle into the screen's content area (the safe area above a banner),
// so a layout made inside the reference is never cut, whatever the window's shape.
class CanvasScaler final : public Component {
    VELMORA_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;

    float ScaleFor(float screenWidth, float screenHeight) const;
    // The scale for the screen as it is now (Expand reads its content area).
    float CurrentScale() const;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
