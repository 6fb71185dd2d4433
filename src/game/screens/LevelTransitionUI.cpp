/*
 * Opens and closes the iris by animating the mask's size between zero and the size laid out in the
 * scene. Awake opens it at once; a win closes it, either directly or when the won level's card
 * raises OnFinished. A loss leaves it open.
 */
#include "game/screens/LevelTransitionUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/flow/GameManager.h"
#include "game/screens/UITweens.h"
#include "game/screens/WonLevelCard.h"

void LevelTransitionUI::Reflect(Engine::FieldVisitor& v) {
    UICanvasController::Reflect(v);
    Engine::Field(v, "mask", mask);
    Engine::Field(v, "transitionTime", transitionTime);
}

void LevelTransitionUI::Awake() {
    UICanvasController::Awake();
    if (Engine::RectTransform* m = mask.Get())
        openMaskSize = m->sizeDelta;
    else
        Engine::Log::Error("LevelTransitionUI on '{}': field 'mask' names no RectTransform", gameObject().Path());
    // Has to come after openMaskSize is taken: this sets the mask to zero, and that zero would
    // then be recorded as the open size.
    TransitionIn();
    GameManager::OnGameOver.Add(this, &LevelTransitionUI::OnGameOver);
    WonLevelCard::OnFinished.Add(this, &LevelTransitionUI::TransitionOut);
}

// With a won level's card in the scene, the iris waits for it.
void LevelTransitionUI::OnGameOver(bool win) {
    if (win && !WonLevelCard::Instance()) TransitionOut();
}

void LevelTransitionUI::TransitionIn() {
    Engine::RectTransform* m = mask.Get();
    if (!m) return;
    Engine::Tweens::Kill(m);
    m->sizeDelta = {0, 0};
    UITweens::Size(*m, openMaskSize, transitionTime).SetEase(Engine::Ease::InOutSine).SetRealTime().OnComplete([m] {
        m->gameObject().SetActive(false);
    });
}

void LevelTransitionUI::TransitionOut() {
    Engine::RectTransform* m = mask.Get();
    if (!m) {
        // Without artwork the level still moves on.
        OnTransitionOutFinished.Invoke();
        return;
    }
    // If the opening is still running, its OnComplete would switch the mask off in the middle of
    // the closing.
    Engine::Tweens::Kill(m);
    m->gameObject().SetActive(true);
    m->sizeDelta = openMaskSize;
    UITweens::Size(*m, {0, 0}, transitionTime).SetEase(Engine::Ease::InOutSine).SetRealTime().OnComplete([] {
        OnTransitionOutFinished.Invoke();
    });
}
