#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Graphic::Reflect(FieldVisitor& v) {
    Field(v, "color", color);
    Field(v, "raycastTarget", raycastTarget);
}

void Graphic::OnEnable() { UISystem::EnsureInstalled(); }

}  // namespace Engine
