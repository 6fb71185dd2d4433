/*
 * Tracks the enabled canvases, picks and orders the roots for drawing, and works out how many
 * pixels a canvas unit takes. Enabling and disabling keep up the LiveList that RootCanvases reads.
 * The scale comes from the CanvasScaler on the same object: CurrentScale chooses which screen area
 * counts, and ScaleFor does the arithmetic.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/StableSort.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISystem.h"

namespace Engine {

bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    // The search starts at the parent, since from its own object a canvas could find itself.
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

float Canvas::scaleFactor() const {
    const CanvasScaler* s = gameObject().GetComponent<CanvasScaler>();
    return s ? s->CurrentScale() : 1.f;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : LiveList<Canvas>::All())
        if (c->isRootCanvas() && c->gameObject().activeInHierarchy()) out.push_back(c);
    StableSortInPlace(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void Canvas::Reflect(FieldVisitor& v) {
    Field(v, "sortOrder", sortOrder);
    Field(v, "renderMode", renderMode);
    Field(v, "worldCamera", worldCamera);
    Field(v, "planeDistance", planeDistance);
}

void Canvas::OnEnable() {
    UISystem::EnsureInstalled();
    LiveList<Canvas>::Add(this);
}
void Canvas::OnDisable() { LiveList<Canvas>::Remove(this); }

float CanvasScaler::CurrentScale() const {
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && screenMatchMode == ScreenMatchMode::Expand) {
        const Rect area = Screen::contentArea();
        return ScaleFor(area.width, area.height);
    }
    return ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

float CanvasScaler::ScaleFor(float w, float h) const {
    // The floor keeps the scale above zero even for a factor of zero or less.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(constantScaleFactor, 1e-4f);
    // Past this line all four sizes are positive, so the divisions are defined and the logarithms
    // finite.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(w / referenceResolution.x, h / referenceResolution.y);
    // With a 1080x1920 reference, a 2160x1920 screen gives logs 1 and 0; a match of 0.5 blends
    // them to 0.5, a scale of about 1.41, where averaging the ratios would give 1.5.
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Reflect(FieldVisitor& v) {
    Field(v, "uiScaleMode", uiScaleMode);
    Field(v, "screenMatchMode", screenMatchMode);
    Field(v, "referenceResolution", referenceResolution);
    Field(v, "matchWidthOrHeight", matchWidthOrHeight);
    Field(v, "constantScaleFactor", constantScaleFactor);
}

}  // namespace Engine
