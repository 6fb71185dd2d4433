#pragma once
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Fades and gates a UI subtree. Nested groups multiply their alphas and AND their flags, up to and
// including a group that ignores its parents.
class CanvasGroup final : public Component {
    VELMORA_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of the enabled groups on `object` and its ancestors.
    static Effect On(const GameObject& object);
    void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
