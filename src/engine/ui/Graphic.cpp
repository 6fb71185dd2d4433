/*
 * Shared base of UI graphics: the instance count, the rect lookup and the UI system's installation
 * on enable.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
// Counts constructed graphics, enabled or not.
size_t g_existing = 0;
}

Graphic::Graphic() { ++g_existing; }
Graphic::~Graphic() { --g_existing; }
size_t Graphic::Existing() { return g_existing; }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

// tint is not listed: it is runtime state that Button rewrites.
void Graphic::Reflect(FieldVisitor& v) {
    Field(v, "color", color);
    Field(v, "raycastTarget", raycastTarget);
}

void Graphic::OnEnable() { UISystem::EnsureInstalled(); }

}  // namespace Engine
