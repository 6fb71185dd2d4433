/*
 * Turns pointer presses into events that a lock can hold back, and tints graphics to match. The
 * coloured element listens to its own press and release events, so the tint follows them, while a
 * lock change sets the tint directly.
 */
#include "framework/widgets/ClickableUIElement.h"

#include "engine/core/Reflect.h"

namespace Game::UI {

void ClickableUIElement::OnPointerDown(Engine::PointerEventData&) {
    if (_locked) return;
    _isPressed = true;
    onPointerDown.Invoke();
}

void ClickableUIElement::OnPointerUp(Engine::PointerEventData&) {
    if (_locked) return;
    _isPressed = false;
    onPointerUp.Invoke();
}

void ClickableUIElement::SetLock(bool locked) {
    if (!locked && _isPressed && !_locked) {
        _isPressed = false;
        onPointerUp.Invoke();
    }
    _locked = locked;
}

void ColoredClickableUIElement::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_targetGraphics", _targetGraphics);
    Engine::Field(v, "_pressedColor", _pressedColor);
    Engine::Field(v, "_unpressedColor", _unpressedColor);
    Engine::Field(v, "_lockedColor", _lockedColor);
}

void ColoredClickableUIElement::Awake() {
    ApplyVisualState();
    onPointerDown.Add(this, &ColoredClickableUIElement::ApplyPressedColor);
    onPointerUp.Add(this, &ColoredClickableUIElement::ApplyVisualState);
}

void ColoredClickableUIElement::SetLock(bool locked) {
    // The base goes first because the tint is picked from _locked, which it updates.
    ClickableUIElement::SetLock(locked);
    ApplyVisualState();
}

void ColoredClickableUIElement::ApplyColor(const Engine::Color& color) {
    // Compares with the last colour applied, white at first, not with the graphics' present
    // colours. The limit is on the squared distance: a gap of 0.001 in one channel gives 0.000001
    // and is applied.
    const float dr = color.r - _activeColor.r, dg = color.g - _activeColor.g, db = color.b - _activeColor.b,
                da = color.a - _activeColor.a;
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    for (const Engine::Ref<Engine::Graphic>& graphic : _targetGraphics)
        if (Engine::Graphic* g = graphic.Get()) g->color = color;
    _activeColor = color;
}

}  // namespace Game::UI
