/*
 * Works out where a UI element lies by walking up its parents. Place recurses until it meets a
 * root canvas or an object whose parent has no RectTransform, then composes size, pivot and matrix
 * on the way back down. The public queries all derive from that one result. Nothing is cached, so
 * changes to anchors or parents show at once, but each query repeats the walk.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

RectTransform::Placement RectTransform::Place() const {
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    const Transform* parent = transform().parent();
    const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The canvas object's own anchors, pivot and sizeDelta are ignored here. At scale 2 a 1920 by
    // 1080 screen gives a 960 by 540 rect whose corner {-480, -270} maps to pixel {0, 0}.
    if (canvas && canvas->isRootCanvas()) {
        // A root canvas covers the screen in canvas units, scaled about the screen's centre.
        const float scale = canvas->scaleFactor();
        const glm::mat4 m =
            glm::scale(glm::translate(glm::mat4(1), Vector3(screen * 0.5f, 0)), Vector3(scale, scale, 1));
        return {screen / scale, {0.5f, 0.5f}, m};
    }
    // Outside any canvas the parent is the screen in pixels.
    const Placement p = parentRect ? parentRect->Place() : Placement{screen, {0, 0}, glm::mat4(1)};
    // The parent's bottom-left corner in its own space. For a 400 by 300 parent with a centred
    // pivot it is {-200, -150}; anchors 0..1 with sizeDelta {-20, -20} then give a 380 by 280
    // element, while equal anchors make the size simply sizeDelta.
    const Vector2 parentMin = -p.pivot * p.size;
    const Vector2 refMin = parentMin + anchorMin * p.size;
    const Vector2 refMax = parentMin + anchorMax * p.size;
    const Vector2 size = (refMax - refMin) + sizeDelta;
    const Vector2 pivotPos = refMin + (refMax - refMin) * pivot + anchoredPosition;
    const Transform& t = transform();
    // Scale applies first, then rotation, then the move, which keeps the pivot fixed under both.
    // The transform's local position is not read; anchoredPosition takes its place.
    const glm::mat4 local = glm::translate(glm::mat4(1), Vector3(pivotPos, 0)) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1), t.localScale());
    return {size, pivot, p.toScreen * local};
}

Rect RectTransform::rect() const {
    const Placement p = Place();
    return {-p.pivot.x * p.size.x, -p.pivot.y * p.size.y, p.size.x, p.size.y};
}

glm::mat4 RectTransform::localToScreenMatrix() const { return Place().toScreen; }

Vector2 RectTransform::LocalToScreen(const Vector2& local) const {
    return Vector2(Place().toScreen * Vector4(local, 0, 1));
}

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) const {
    const glm::mat4 m = Place().toScreen;
    // Only the xy part matters: the UI is flat.
    const glm::mat2 xy{Vector2(m[0]), Vector2(m[1])};
    // A flattened element has no inverse; local is left untouched in that case.
    if (std::abs(glm::determinant(xy)) < 1e-12f) return false;
    local = glm::inverse(xy) * (screen - Vector2(m[3]));
    return true;
}

void RectTransform::GetScreenCorners(Vector2 corners[4]) const {
    const Placement p = Place();
    const Vector2 min = -p.pivot * p.size, max = min + p.size;
    const Vector2 local[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector2(p.toScreen * Vector4(local[i], 0, 1));
}

Rect RectTransform::screenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    Vector2 lo = c[0], hi = c[0];
    // Taking the extremes of all four corners covers rotation: a 100 pixel square turned 45
    // degrees yields bounds about 141 pixels wide.
    for (auto& v : c) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::Reflect(FieldVisitor& v) {
    Field(v, "anchorMin", anchorMin);
    Field(v, "anchorMax", anchorMax);
    Field(v, "pivot", pivot);
    Field(v, "anchoredPosition", anchoredPosition);
    Field(v, "sizeDelta", sizeDelta);
}

}  // namespace Engine
