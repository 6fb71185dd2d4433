#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Engine {
class MeshRenderer;
}  // namespace Engine

namespace Game::UI {

// A picture a toggle puts on its image or renderer: a colour, and for an image its shape. An empty
// picture switches the image or renderer off.
struct TogglePicture {
    bool empty = false;
    Engine::Color color{1, 1, 1, 1};
    Engine::ImageShape shape = Engine::ImageShape::Rectangle;
    void Reflect(Engine::FieldVisitor& v);
};

// An on/off switch that shows one picture when on and another when off.
class CustomToggle : public Engine::Component {
public:
    Engine::Event<bool> OnStateChanged;

    bool IsOn() const { return _isOn; }
    // A change stores the value, updates the picture and raises OnStateChanged.
    void SetIsOn(bool on);
    void Toggle() { SetIsOn(!_isOn); }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override { UpdateState(); }
    virtual void UpdateState() = 0;

    bool _isOn = true;
};

// The toggle on a UI image; its button, when set, flips it.
class ImageToggle final : public CustomToggle {
    VELMORA_COMPONENT(ImageToggle)
public:
    Engine::Button* Button() const { return _buttonReference.Get(); }
    bool RaycastTarget() const;
    void SetRaycastTarget(bool target);
    void Set(const TogglePicture& offSprite, const TogglePicture& onSprite);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void UpdateState() override;

private:
    void OnClick() { Toggle(); }

    Engine::Ref<Engine::Button> _buttonReference;
    TogglePicture _onSprite, _offSprite;
    Engine::Ref<Engine::Image> _image;
};

// The toggle on a renderer in the world: its colour is the picture's.
class SpriteToggle final : public CustomToggle {
    VELMORA_COMPONENT(SpriteToggle)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void UpdateState() override;

private:
    Engine::Ref<Engine::MeshRenderer> _spriteRenderer;
    TogglePicture _onSprite, _offSprite;
};

}  // namespace Game::UI
