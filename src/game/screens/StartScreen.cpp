/*
 * Writes the level's number on the start screen when it is created, and takes the screen away once
 * GameManager reports that play has started.
 */
#include "game/screens/StartScreen.h"

#include <string>

#include "engine/core/Reflect.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/localization/StringTable.h"
#include "game/screens/UITweens.h"

void StartScreen::Reflect(Engine::FieldVisitor& v) {
    UICanvasController::Reflect(v);
    Engine::Field(v, "canvasGroup", canvasGroup);
    Engine::Field(v, "levelText", levelText);
}

void StartScreen::Awake() {
    UICanvasController::Awake();
    GameManager::OnGamePlayStarted.Add(this, &StartScreen::OnGamePlayStarted);
    // CurrentLevel counts from zero, so level 0 is shown as 1.
    if (Engine::TextGraphic* label = levelText.Get())
        label->SetText(Localization::StringTable::Translate("level") + " " +
                       std::to_string(LevelManager::CurrentLevel() + 1));
}

void StartScreen::OnGamePlayStarted() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    // With no group to fade, the canvas goes off at once instead of staying over the play.
    if (!group) {
        EnableCanvas(false);
        return;
    }
    Engine::Tweens::Kill(group);
    UITweens::Fade(*group, 0, kFadeOut).SetRealTime().OnComplete([this] { EnableCanvas(false); });
}
