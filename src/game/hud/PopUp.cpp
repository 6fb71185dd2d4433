/*
 * Fades a panel in and out through its canvas group and switches its object off once it is gone.
 * The end of the fade-in starts the timed fade-out; the level-cleared panel is the same thing
 * shown by an event.
 */
#include "game/hud/PopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "game/flow/GameManager.h"
#include "game/screens/UITweens.h"

void PopUp::Reflect(Engine::FieldVisitor& v) {
    using Engine::Field;
    Field(v, "canvasGroup", canvasGroup);
    Field(v, "duration", duration);
    Field(v, "fadeIn", fadeIn);
    Field(v, "fadeOut", fadeOut);
}

void PopUp::Show() {
    gameObject().SetActive(true);
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Showing again in mid-fade starts over from transparent.
    Engine::Tweens::Kill(group);
    group->alpha = 0;
    UITweens::Fade(*group, 1, fadeIn).OnComplete([this] {
        // The duration is the wait between the fades: by default 0.2 + 1 + 0.2 = 1.4 s in all.
        if (duration > 0) FadeOut(duration);
    });
}

void PopUp::Hide() {
    if (duration <= 0) FadeOut(0);
}

void PopUp::FadeOut(float delay) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::GameObject* self = &gameObject();
    UITweens::Fade(*group, 0, fadeOut).SetDelay(delay).OnComplete([self] { self->SetActive(false); });
}

void LevelClearedPopUp::Awake() {
    // Laid out shown, so that it wakes with the level; hidden until the level is clear.
    GameManager::OnLevelCleared.Add(static_cast<PopUp*>(this), &PopUp::Show);
    gameObject().SetActive(false);
}
