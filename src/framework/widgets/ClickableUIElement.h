#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Game::UI {

// Press and release events with a lock: while locked, pointers are ignored.
class ClickableUIElement : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
    VELMORA_COMPONENT(ClickableUIElement)
public:
    Engine::Event<> onPointerDown;
    Engine::Event<> onPointerUp;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

    virtual bool Lock() const { return _locked; }
    // Unlocking a held element releases it first; locking one leaves it held.
    virtual void SetLock(bool locked);
    bool IsPressed() const { return _isPressed; }

protected:
    bool _locked = false;
    bool _isPressed = false;
};

// Tints its graphics while pressed, and by whether it is locked.
class ColoredClickableUIElement : public ClickableUIElement {
    VELMORA_COMPONENT(ColoredClickableUIElement)
public:
    void SetLock(bool locked) override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void ApplyPressedColor() { ApplyColor(_pressedColor); }
    void ApplyVisualState() { ApplyColor(_locked ? _lockedColor : _unpressedColor); }
    void ApplyColor(const Engine::Color& color);

    std::vector<Engine::Ref<Engine::Graphic>> _targetGraphics;
    Engine::Color _pressedColor{1, 1, 1, 1};
    Engine::Color _unpressedColor{1, 1, 1, 1};
    Engine::Color _lockedColor{1, 1, 1, 1};
    Engine::Color _activeColor{1, 1, 1, 1};
};

}  // namespace Game::UI
