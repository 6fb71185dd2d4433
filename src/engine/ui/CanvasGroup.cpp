/*
 * Combines the canvas groups that affect an object by walking from it towards the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Engine {

CanvasGroup::Effect CanvasGroup::On(const GameObject& object) {
    Effect e;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk.
        if (!g || !g->enabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        // Tested after this group's values are merged: alpha 0.5 here and 0.5 above gives 0.5, not
        // 0.25.
        if (g->ignoreParentGroups) break;
    }
    return e;
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    Field(v, "alpha", alpha);
    Field(v, "interactable", interactable);
    Field(v, "blocksRaycasts", blocksRaycasts);
    Field(v, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace Engine
