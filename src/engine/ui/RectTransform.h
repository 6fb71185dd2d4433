#pragma once
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Rect.h"

namespace Engine {

// Where a UI element sits in its parent's rectangle. The anchors are fractions of the parent's rect;
// the element's corners sit sizeDelta apart from the anchor rectangle, and its pivot sits
// anchoredPosition away from the pivot's point in the anchor rectangle. The object's local rotation
// and scale apply about the pivot. A root canvas's rect is the screen in canvas units.
class RectTransform final : public Component {
    VELMORA_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The rect in its own space, whose origin is the pivot (canvas units).
    Rect rect() const;
    // From the rect's own space to screen pixels (origin bottom-left).
    glm::mat4 localToScreenMatrix() const;
    Vector2 LocalToScreen(const Vector2& local) const;
    // False when the element is degenerate (zero scale).
    bool ScreenToLocal(const Vector2& screen, Vector2& local) const;
    // Screen pixels of the corners: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 corners[4]) const;
    // The rect's bounds on screen (exact unless rotated).
    Rect screenRect() const;

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Reflect(FieldVisitor& v) override;

private:
    struct Placement {
        Vector2 size;
        Vector2 pivot;
        glm::mat4 toScreen;
    };
    Placement Place() const;
};

}  // namespace Engine
