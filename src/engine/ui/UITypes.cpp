/*
 * Adds the UI module's component classes to the type registry in a single call, from the rect
 * transform to the event system; it creates no component and keeps no state of its own.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UI.h"

namespace Engine {

void RegisterUITypes() {
    TypeRegistry::RegisterComponent<RectTransform>();
    TypeRegistry::RegisterComponent<Canvas>();
    TypeRegistry::RegisterComponent<CanvasScaler>();
    TypeRegistry::RegisterComponent<CanvasGroup>();
    TypeRegistry::RegisterComponent<Image>();
    TypeRegistry::RegisterComponent<CutoutImage>();
    TypeRegistry::RegisterComponent<Text>();
    TypeRegistry::RegisterComponent<RichText>();
    TypeRegistry::RegisterComponent<Button>();
    TypeRegistry::RegisterComponent<EventSystem>();
}

}  // namespace Engine
