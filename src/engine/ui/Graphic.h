#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Rect.h"
#include "engine/ui/UIGeometry.h"

namespace Engine {

class RectTransform;

// Something the UI draws in its RectTransform's rect and that raycasts can hit.
class Graphic : public Component {
public:
    static constexpr const char* kTypeName = "Graphic";  // what references to any graphic name
    Graphic();
    ~Graphic() override;
    // Graphics in existence: room for them all keeps a pointer's raycast from growing its lists.
    static size_t Existing();

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Multiplies the colour; buttons tint their target graphic through it.
    Color tint{1, 1, 1, 1};

    RectTransform* rectTransform() const;
    Color drawnColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
    // Appends triangles in the rect's own space (origin at the pivot).
    virtual void BuildGeometry(UIGeometry& out, const Rect& rect) const = 0;
    // `local` is in the rect's own space and already inside the rect.
    virtual bool HitsShape(const Vector2& /*local*/, const Rect& /*rect*/) const { return true; }
    // A cut-out is not drawn itself; it punches its shape out of its parent graphic.
    virtual bool isCutout() const { return false; }

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
};

}  // namespace Engine
