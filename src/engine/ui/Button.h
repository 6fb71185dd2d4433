#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

// A clickable element. It tints its target graphic (the graphic on its object unless set) by state:
// normal, pressed while held, disabled when not interactable (itself or through a canvas group).
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
    VELMORA_COMPONENT(Button)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void LateUpdate() override;  // keeps the tint in step with interactable changes

private:
    Graphic* target() const;
    bool pressed_ = false;
};

}  // namespace Engine
