/*
 * Wires the menu's buttons and level label once, then turns a press on play into a timed
 * hand-over. OnPlayBtnClick announces the press, starts the canvas fade and queues the scene load
 * for when that fade's time is up.
 */
#include "game/menus/MainMenuCanvas.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/helpers/RoutineHelper.h"
#include "framework/scenes/SceneSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPopup.h"
#include "game/localization/StringTable.h"
#include "game/save/SaveSystem.h"

void MainMenuCanvas::Reflect(Engine::FieldVisitor& v) {
    UICanvasController::Reflect(v);
    Engine::Field(v, "_disableCanvasDuration", _disableCanvasDuration);
    Engine::Field(v, "_playButton", _playButton);
    Engine::Field(v, "_levelLabel", _levelLabel);
    Engine::Field(v, "_settingsButton", _settingsButton);
    Engine::Field(v, "_settingsPopup", _settingsPopup);
}

void MainMenuCanvas::InitReferences() {
    // Must stay ahead of the Add calls: a second pass would add both click handlers again, and one
    // press would then act twice.
    if (_inited) return;
    UICanvasController::InitReferences();
    if (Engine::Button* play = _playButton.Get()) play->onClick.Add(this, &MainMenuCanvas::OnPlayBtnClick);
    if (Engine::Button* settings = _settingsButton.Get())
        settings->onClick.Add(this, &MainMenuCanvas::OnSettingsBtnClick);
    // The saved number counts from zero: a record holding 0 reads as level 1.
    if (Engine::TextGraphic* label = _levelLabel.Get())
        label->SetText(Localization::StringTable::Translate("level") + " " +
                       std::to_string(Game::Core::SaveSystem::Instance()->Data().LevelNumber + 1));
}

Engine::Button* MainMenuCanvas::PlayButton() const { return _playButton.Get(); }

void MainMenuCanvas::OnPlayBtnClick() {
    OnPlayPressed.Invoke();
    if (Game::UI::UIManager* canvases = Game::UI::UIManager::instance())
        canvases->DisableActiveCanvas(_disableCanvasDuration);
    // Waits as long as the fade above takes, 0.5 s by default, so the menu is gone before loading
    // starts. The action captures nothing, so it does not need this canvas to be alive.
    Game::Core::RoutineHelper::WaitForAction(
        [] {
            Game::Core::SceneSystem::Instance()->LoadSceneSwitch(
                Game::Core::SceneSystem::GAME_SCENE, Game::Core::SceneTypes::LevelScene,
                Game::Core::LoadScreens::CutoutCube, Game::Core::LoadScreens::FadeInOut);
        },
        _disableCanvasDuration, true);
}

void MainMenuCanvas::OnSettingsBtnClick() {
    if (Game::UI::UIPopup* settings = _settingsPopup.Get()) settings->Show();
}
