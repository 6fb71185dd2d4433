/*
 * Keeps an on/off value and shows the matching picture on a UI image or a world renderer. Changes
 * go through SetIsOn, which calls the subclass's UpdateState and then raises the event; Awake
 * applies the initial picture without an event. For an ImageToggle, a button click takes the same
 * path through Toggle.
 */
#include "framework/widgets/Toggles.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"

namespace Game::UI {

void TogglePicture::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "empty", empty);
    Engine::Field(v, "color", color);
    Engine::Field(v, "shape", shape);
}

// Writes the value directly, so neither the picture nor OnStateChanged follows from it; Awake
// draws the loaded state.
void CustomToggle::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "_isOn", _isOn); }

void CustomToggle::SetIsOn(bool on) {
    // Setting the same value again neither redraws nor raises the event.
    if (on == _isOn) return;
    // Stored before the redraw and the event, since UpdateState picks the picture from it and
    // listeners may read IsOn.
    _isOn = on;
    UpdateState();
    OnStateChanged.Invoke(on);
}

void ImageToggle::Reflect(Engine::FieldVisitor& v) {
    CustomToggle::Reflect(v);
    Engine::Field(v, "_buttonReference", _buttonReference);
    Engine::Field(v, "_onSprite", _onSprite);
    Engine::Field(v, "_offSprite", _offSprite);
    Engine::Field(v, "_image", _image);
}

void ImageToggle::Awake() {
    // Unset, the button and the image are the toggle's own object's.
    if (!_image) _image = gameObject().GetComponent<Engine::Image>();
    if (!_buttonReference) _buttonReference = gameObject().GetComponent<Engine::Button>();
    // Must follow the lookups above: the base draws the first picture, and that needs _image.
    CustomToggle::Awake();
    if (Engine::Button* button = _buttonReference.Get()) button->onClick.Add(this, &ImageToggle::OnClick);
}

bool ImageToggle::RaycastTarget() const {
    const Engine::Image* image = _image.Get();
    return image && image->raycastTarget;
}

void ImageToggle::SetRaycastTarget(bool target) {
    if (Engine::Image* image = _image.Get()) image->raycastTarget = target;
}

void ImageToggle::Set(const TogglePicture& offSprite, const TogglePicture& onSprite) {
    _offSprite = offSprite;
    _onSprite = onSprite;
    // Redraws at once, as the picture now showing may have been replaced.
    UpdateState();
}

void ImageToggle::UpdateState() {
    Engine::Image* image = _image.Get();
    if (!image) return;
    const TogglePicture& picture = _isOn ? _onSprite : _offSprite;
    image->SetEnabled(!picture.empty);
    image->color = picture.color;
    image->shape = picture.shape;
}

void SpriteToggle::Reflect(Engine::FieldVisitor& v) {
    CustomToggle::Reflect(v);
    Engine::Field(v, "_spriteRenderer", _spriteRenderer);
    Engine::Field(v, "_onSprite", _onSprite);
    Engine::Field(v, "_offSprite", _offSprite);
}

void SpriteToggle::UpdateState() {
    Engine::MeshRenderer* renderer = _spriteRenderer.Get();
    // There is no fallback lookup here, so with no renderer set the state still changes but
    // nothing is drawn.
    if (!renderer) return;
    const TogglePicture& picture = _isOn ? _onSprite : _offSprite;
    renderer->SetEnabled(!picture.empty);
    renderer->material().SetColor(Engine::Material::kColor, picture.color);
}

}  // namespace Game::UI
