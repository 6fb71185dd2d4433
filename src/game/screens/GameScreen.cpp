/*
 * Fades the in-play overlay out when the level ends, won or lost, and back in after a revive. Both
 * handlers first kill the fade in progress, so the latest event decides the outcome.
 */
#include "game/screens/GameScreen.h"

#include "engine/core/Reflect.h"
#include "game/flow/GameManager.h"
#include "game/screens/UITweens.h"

void GameScreen::Reflect(Engine::FieldVisitor& v) {
    UICanvasController::Reflect(v);
    Engine::Field(v, "canvasGroup", canvasGroup);
}

void GameScreen::Awake() {
    UICanvasController::Awake();
    GameManager::OnGameOver.Add(this, &GameScreen::OnGameOver);
    GameManager::OnRevive.Add(this, &GameScreen::OnRevive);
}

void GameScreen::OnGameOver(bool /*win*/) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    // With nothing to fade, the canvas goes off at once.
    if (!group) {
        EnableCanvas(false);
        return;
    }
    Engine::Tweens::Kill(group);
    UITweens::Fade(*group, 0, kFade).SetRealTime().OnComplete([this] { EnableCanvas(false); });
}

void GameScreen::OnRevive() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    // A fade-out still running would switch the overlay off again when it ends.
    if (group) Engine::Tweens::Kill(group);
    EnableCanvas(true);
    // Fully visible 0.75 after the revive: 0.5 of waiting plus 0.25 of fading.
    if (group) UITweens::Fade(*group, 1, kFade).SetDelay(kReviveDelay).SetRealTime();
}
