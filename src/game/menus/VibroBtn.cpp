/*
 * Adds press feedback to a Button on the same object: a shrink while held, a tint shared by
 * several graphics, and click events for vibration and sound. Pointer down shrinks the button and
 * enlarges its hit area, pointer up undoes both, and a click only raises the events. The sound is
 * played by one listener shared by the buttons.
 */
#include "game/menus/VibroBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioManager.h"

namespace Game::UI {

void VibroBtn::PlayClickSoundsOnce() {
    static bool installed = false;
    // OnSoundClick is shared, so a second listener would play each click twice.
    if (installed) return;
    installed = true;
    static const char tag = 0;
    OnSoundClick.Add(nullptr, &tag, [](const Audio::SoundAudioClip* clip) {
        // A click without an audio manager or without a clip stays silent.
        if (auto* audio = Audio::AudioManager::ExistingInstance(); audio && clip) audio->PlaySingleShot(clip);
    });
}

void VibroBtn::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "VibrationType", VibrationType);
    Engine::Field(v, "UseMultiImageTint", UseMultiImageTint);
    Engine::Field(v, "UseAnimation", UseAnimation);
    Engine::Field(v, "UseClickSound", UseClickSound);
    Engine::Field(v, "ClickSound", ClickSound);
    Engine::Field(v, "_hitArea", _hitArea);
}

Engine::Button* VibroBtn::Button() const { return gameObject().GetComponent<Engine::Button>(); }

bool VibroBtn::IsPressed() const {
    const Engine::Button* button = Button();
    return button && button->isPressed();
}

bool VibroBtn::Interactable() const {
    const Engine::Button* button = Button();
    return button && button->IsInteractable();
}

void VibroBtn::Awake() {
    if (!Button())
        Engine::Log::Error("object '{}', component VibroBtn: needs a Button on the same object", gameObject().Path());
    // Gathers the child graphics only when no list was given, so an authored selection is kept.
    if (UseMultiImageTint && _graphics.empty()) {
        std::vector<Engine::Graphic*> graphics;
        gameObject().GetComponentsInChildren<Engine::Graphic>(graphics, true);
        for (Engine::Graphic* g : graphics) _graphics.emplace_back(g);
    }
    if (UseAnimation) {
        if (!gameObject().GetComponent<Engine::RectTransform>())
            Engine::Log::Error(
                "object '{}', component VibroBtn, field 'UseAnimation': the press animation needs a RectTransform",
                gameObject().Path());
        // The resting scale is remembered once and presses scale from it, not from the current
        // scale: at 0.9, two quick presses still end at 0.9 and not 0.81.
        _startScale = transform().localScale();
        if (const Engine::RectTransform* hit = _hitArea.Get()) _startHitPadding = hit->sizeDelta;
    }
}

void VibroBtn::LateUpdate() {
    if (!UseMultiImageTint) return;
    const Engine::Button* button = Button();
    const Engine::Graphic* target = button ? button->targetGraphic.Get() : nullptr;
    // Without a target graphic on the button, the graphic on this object leads. The leader may be
    // in the list itself; copying its own tint changes nothing.
    if (!target) target = gameObject().GetComponent<Engine::Graphic>();
    if (!target) return;
    for (const auto& ref : _graphics)
        if (Engine::Graphic* g = ref.Get()) g->tint = target->tint;
}

void VibroBtn::ScaleTo(const Engine::Vector3& scale) {
    // Only one scale tween may run, or a press and a release would fight over the scale. Killing
    // it also drops a release's pending padding reset, which would otherwise shrink the hit area
    // during a new press.
    _scaleTween.Kill();
    _scaleTween = Engine::Tweens::Scale(transform(), scale, AnimationTime).SetRealTime().SetTarget(this);
}

void VibroBtn::SetHitPadding(const Engine::Vector2& padding) {
    if (Engine::RectTransform* hit = _hitArea.Get()) hit->sizeDelta = padding;
}

void VibroBtn::OnPointerDown(Engine::PointerEventData&) {
    const auto* rect = gameObject().GetComponent<Engine::RectTransform>();
    if (!UseAnimation || !Interactable() || !rect) return;
    // The child rect grows by d on every side, so that scaled by s it covers the unpressed button.
    const float s = AnimationScale;
    const Engine::Rect r = rect->rect();
    // For a width of 100 and s = 0.8, d is 12.5: the padded width is 125, and 125 * 0.8 is 100
    // again. Without this, a press near the edge would fall outside the shrunken button and its
    // click would be lost.
    const Engine::Vector2 d{r.width * (1 - s) * 0.5f / s, r.height * (1 - s) * 0.5f / s};
    SetHitPadding(_startHitPadding + d * 2.f);
    ScaleTo(_startScale * s);
}

// Restores even when the button was disabled while held, so it never stays shrunk. The click that
// follows is tested against the hit area after this, so the padding goes back only once the button
// is back to full size.
void VibroBtn::OnPointerUp(Engine::PointerEventData&) {
    if (!UseAnimation) return;
    ScaleTo(_startScale);
    // Attached after ScaleTo, which has just replaced _scaleTween with the release's own tween.
    _scaleTween.OnComplete([this] { SetHitPadding(_startHitPadding); });
}

void VibroBtn::OnPointerClick(Engine::PointerEventData&) {
    // Checked again here, since the button may have been disabled between press and click.
    if (!Interactable()) return;
    OnClick.Invoke(VibrationType);
    if (UseClickSound) OnSoundClick.Invoke(ClickSound);
}

}  // namespace Game::UI
