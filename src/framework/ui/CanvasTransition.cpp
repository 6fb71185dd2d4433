/*
 * Runs the part of showing and hiding that canvas transitions share, and supplies the plain alpha
 * fade. DoFade resets the state, then either jumps to the end through FinishAtOnce or starts the
 * subclass's Fade routine. A Fade routine must finish with EndRoutine, which is what turns a
 * hidden object off.
 */
#include "framework/ui/CanvasTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/helpers/RoutineHelper.h"
#include "framework/ui/UICanvasController.h"

namespace Game::UI {

void CanvasTransition::Init(UICanvasController& controller) {
    _controller = &controller;
    _canvasGroup = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup) Engine::Log::Error("{} on '{}': the object has no CanvasGroup", TypeName(), gameObject().Path());
}

bool CanvasTransition::IsRunning() const { return Engine::RoutineScheduler::IsRunning(_enableFadeRoutine); }

void CanvasTransition::StopTransition() { Core::RoutineHelper::Stop(_enableFadeRoutine); }

void CanvasTransition::DoFade(bool active, float fadeDuration) {
    // The old routine has to stop first, or it would go on writing alpha against the new one.
    StopTransition();
    SetAlpha(active ? 0.f : 1.f);
    SetGroupEnabled(fadeDuration > 0);
    if (UICanvasController* controller = _controller.Get()) {
        // The flag and raycasts change as the fade begins, not when it ends: a canvas fading out
        // already reports inactive and no longer blocks raycasts, though its object stays active
        // until EndRoutine.
        controller->_isActive = active;
        controller->SetRaycasterEnabled(active);
    }
    if (active) gameObject().SetActive(true);
    if (fadeDuration < kMinFadeDuration)
        FinishAtOnce(active);
    else
        _enableFadeRoutine = Core::RoutineHelper::Run(Fade(active, fadeDuration));
}

void CanvasTransition::FinishAtOnce(bool active) {
    SetAlpha(active ? 1.f : 0.f);
    SetGroupEnabled(false);
    if (!active) gameObject().SetActive(false);
}

void CanvasTransition::EndRoutine(bool active) {
    if (!active) gameObject().SetActive(false);
    _enableFadeRoutine = {};
}

void CanvasTransition::SetAlpha(float alpha) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = alpha;
}

void CanvasTransition::SetGroupEnabled(bool enabled) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->SetEnabled(enabled);
}

Engine::Routine CanvasGroupAlphaTransition::Fade(bool active, float fadeDuration) {
    const float start = active ? 0.f : 1.f, end = 1 - start;
    for (float p = 0; p < 1; p += Engine::Time::unscaledDeltaTime() / fadeDuration) {
        // A 0.5 s hide with frames of 0.125 s sets alpha to 1, 0.75, 0.5 and 0.25; the exact 0
        // comes from the call after the loop.
        SetAlpha(start + Engine::Clamp01(p) * (end - start));
        co_await Engine::NextFrame{};
    }
    SetAlpha(end);
    SetGroupEnabled(false);
    EndRoutine(active);
}

}  // namespace Game::UI
