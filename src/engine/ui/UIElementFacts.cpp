/*
 * Gathers the facts about one UI object by asking its own components and its parents', then
 * probing the screen. DescribeUIElement first rejects what is not live, then fills in the rect,
 * canvas, alpha and text. Two probes through EventSystem finish the picture: a press at the rect's
 * middle, and a raycast that Covered filters.
 */
#include "engine/ui/UIElementFacts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {
// A press reaches this object's own handlers (a button that is not interactable ignores it).
bool TakesPress(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* button = dynamic_cast<const Button*>(c.get())) {
            if (button->IsInteractable()) return true;
            // Skips the handler test below, so a button that is not interactable cannot count
            // through its handler interfaces.
            continue;
        }
        if (dynamic_cast<const IPointerDownHandler*>(c.get()) || dynamic_cast<const IPointerClickHandler*>(c.get()))
            return true;
    }
    return false;
}

// True for the same object, an ancestor or a descendant. A button and its label are related; two
// buttons under one panel are not.
bool Related(const GameObject& a, const GameObject& b) {
    for (const Transform* t = &a.transform(); t; t = t->parent())
        if (&t->gameObject() == &b) return true;
    for (const Transform* t = &b.transform(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

// The topmost visible graphic over the point is of another branch than the element's.
bool Covered(const GameObject& go, const Vector2& at) {
    static std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(at, hits);
    for (const RaycastResult& hit : hits) {
        // Drawn alpha 0.5 in a group of alpha 0.08 gives 0.04 and is passed over; the first hit at
        // 0.05 or more decides.
        if (hit.graphic->drawnColor().a * CanvasGroup::On(*hit.gameObject).alpha < 0.05f) continue;  // a touch zone
        return !Related(*hit.gameObject, go);
    }
    return false;
}
}  // namespace

// When this returns false, out is untouched. textRect is written only when hasText is true.
bool DescribeUIElement(const GameObject& go, UIElementFacts& out) {
    const RectTransform* rect = go.GetComponent<RectTransform>();
    if (!rect || !go.activeInHierarchy()) return false;
    const Canvas* canvas = go.GetComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    out.screenRect = rect->screenRect();
    out.canvas = &canvas->gameObject();
    for (const Transform* t = canvas->transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) out.canvas = &t->gameObject();
    const CanvasGroup::Effect group = CanvasGroup::On(go);
    out.alpha = group.alpha;
    // Interactive: it takes a press, and a press on its middle reaches it (nothing covers it).
    out.interactive =
        group.blocksRaycasts && TakesPress(go) && EventSystem::PressTarget(out.screenRect.center()) == &go;
    const TextGraphic* text = go.GetComponent<TextGraphic>();
    out.hasText = text && text->isActiveAndEnabled() && !text->text().empty();
    if (out.hasText) {
        const Rect local = text->TextBounds(rect->rect());
        const Vector2 a = rect->LocalToScreen({local.x, local.y}),
                      b = rect->LocalToScreen({local.xMax(), local.yMax()});
        // The mapped corners may come out in either order: x values 300 and 100 give x 100 and
        // width 200.
        out.textRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    out.covered = Covered(go, out.hasText ? out.textRect.center() : out.screenRect.center());
    return true;
}

}  // namespace Engine
