/*
 * Shows a card that takes one answer and then removes itself. Both buttons end in Answer, which
 * latches the choice, starts the fade and schedules the object's destruction.
 */
#include "game/menus/RatePrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "framework/devices/InAppReviewManager.h"

void RatePrompt::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "panel", panel);
    Engine::Field(v, "rateButton", rateButton);
    Engine::Field(v, "laterButton", laterButton);
}

void RatePrompt::Awake() {
    if (Engine::Button* rate = rateButton.Get()) rate->onClick.Add(this, &RatePrompt::OnRate);
    if (Engine::Button* later = laterButton.Get()) later->onClick.Add(this, &RatePrompt::OnLater);
}

void RatePrompt::Show() {
    Engine::CanvasGroup* group = panel.Get();
    if (!group) return;
    // Cleared before the object is activated, so the card does not flash at the opacity it was
    // authored with.
    group->alpha = 0;
    group->gameObject().SetActive(true);
    FadeTo(1);
}

void RatePrompt::Answer(bool rate) {
    // The buttons outlive the first press by the length of the fade; without the latch a second
    // press could ask for the review again.
    if (answered_) return;
    answered_ = true;
    if (Engine::CanvasGroup* group = panel.Get()) group->blocksRaycasts = false;
    if (rate) Game::Core::InAppReviewManager::ShowInAppReview();
    FadeTo(0);
    // Uses the same kFade as the fade above, so the object goes when the card has become
    // invisible.
    Engine::Tweens::DelayedCall(
        kFade, [this] { Engine::Destroy(&gameObject()); }, true)
        .SetTarget(this);
}

void RatePrompt::FadeTo(float alpha) {
    Engine::CanvasGroup* group = panel.Get();
    if (!group) return;
    Engine::Tweens::To<float>(this, group->alpha, alpha, kFade, [group = panel](const float& a) {
        if (Engine::CanvasGroup* live = group.Get()) live->alpha = a;
    }).SetRealTime();
}
