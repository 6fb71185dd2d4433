#pragma once
#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageShape { Rectangle, Rounded, Circle };
VELMORA_ENUM(ImageShape, {"Rectangle", 0}, {"Rounded", 1}, {"Circle", 2})
enum class ImageType { Simple, Filled };
VELMORA_ENUM(ImageType, {"Simple", 0}, {"Filled", 1})
enum class FillMethod { Horizontal, Vertical, Radial360 };
VELMORA_ENUM(FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2})

// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left (the sweep starts there).
class Image : public Graphic {
    VELMORA_COMPONENT(Image)
public:
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 16;  // Rounded only; canvas units
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;  // clamped to 0..1 when drawn
    bool fillClockwise = true;

    void BuildGeometry(UIGeometry& out, const Rect& rect) const override;
    bool HitsShape(const Vector2& local, const Rect& rect) const override;
    void Reflect(FieldVisitor& v) override;

private:
    float radiusFor(const Rect& rect) const;
    void AddPolygon(UIGeometry& out, const Rect& rect, const Vector2* points, int count) const;
};

// An image that cuts its shape out of the graphic on its parent object (a hole in a covering panel),
// through the stencil buffer. It lets pointers through the hole.
class CutoutImage final : public Image {
    VELMORA_COMPONENT(CutoutImage)
public:
    CutoutImage() { raycastTarget = false; }
    bool isCutout() const override { return true; }
};

}  // namespace Engine
