/*
 * Turns pointer events into button events and keeps the target graphic's tint matched to the
 * state. The down and up handlers change pressed_, retint through LateUpdate, and only then invoke
 * listeners, so a listener sees the new state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::On(gameObject()).interactable; }

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    LateUpdate();
    onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData&) {
    // Interactability is not checked again here: a button disabled while held still releases and
    // sends its up event.
    if (!pressed_) return;
    pressed_ = false;
    LateUpdate();
    onPointerUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Start() { LateUpdate(); }

void Button::LateUpdate() {
    // Disabled wins over pressed.
    if (Graphic* g = target()) g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::Reflect(FieldVisitor& v) {
    Field(v, "interactable", interactable);
    Field(v, "targetGraphic", targetGraphic);
    Field(v, "normalColor", normalColor);
    Field(v, "pressedColor", pressedColor);
    Field(v, "disabledColor", disabledColor);
}

}  // namespace Engine
