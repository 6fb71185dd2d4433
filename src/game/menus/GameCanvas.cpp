/*
 * Switches the level's screen between play and pause and keeps game time in step with it. The
 * pause and continue buttons and the Escape or focus request all end in GameCanvas::PauseGame,
 * which changes time first and the state second, while game over and revive set the state
 * directly. Restart and home leave the pause state active, which is how OnSceneStartLoading knows
 * that time must be released.
 */
#include "game/menus/GameCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/DesktopKeys.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneSystem.h"
#include "framework/time/TimeManager.h"
#include "game/flow/GameManager.h"

namespace Game::UI {
namespace {
// An unset button is skipped, so a card may go without one.
void Bind(const Engine::Ref<Engine::Button>& button, PauseState* state, void (PauseState::*click)()) {
    if (Engine::Button* b = button.Get()) b->onClick.Add(state, click);
}
}  // namespace

void PauseState::Reflect(Engine::FieldVisitor& v) {
    UICanvasController::Reflect(v);
    Engine::Field(v, "_continueButton", _continueButton);
    Engine::Field(v, "_restartButton", _restartButton);
    Engine::Field(v, "_homeButton", _homeButton);
}

void PauseState::InitReferences() {
    // Keeps a repeated call from binding the click handlers again.
    if (_inited) return;
    UICanvasController::InitReferences();
    Bind(_continueButton, this, &PauseState::OnContinueGameClick);
    Bind(_restartButton, this, &PauseState::OnRestartClick);
    Bind(_homeButton, this, &PauseState::OnReturnMenuClick);
}

void PauseState::OnContinueGameClick() {
    if (auto* canvas = Parent<GameCanvas>()) canvas->PauseGame(false, kResumeFade);
}

// Time stays frozen behind the load screen; the game canvas lets it run once the load starts.
void PauseState::OnRestartClick() {
    // Clicks are shut off before the switch is requested, so a second press does not request
    // another.
    SetRaycasterEnabled(false);
    Core::SceneSystem::Instance()->LoadSceneSwitch(Core::SceneSystem::GAME_SCENE, Core::SceneTypes::LevelScene,
                                                   Core::LoadScreens::FadeInOut);
}

void PauseState::OnReturnMenuClick() {
    SetRaycasterEnabled(false);
    Core::SceneSystem::Instance()->LoadSceneSwitch(Core::SceneSystem::MAIN_MENU_SCENE, Core::SceneTypes::MainMenu);
}

void GameCanvas::Reflect(Engine::FieldVisitor& v) {
    UICanvasController::Reflect(v);
    Engine::Field(v, "MainState", _mainState);
    Engine::Field(v, "_pauseState", _pauseState);
    Engine::Field(v, "_pauseButton", _pauseButton);
}

void GameCanvas::InitReferences() {
    if (_inited) return;
    UICanvasController::InitReferences();
    if (Engine::Button* pause = _pauseButton.Get()) pause->onClick.Add(this, &GameCanvas::OnPauseButton);
}

void GameCanvas::Awake() {
    UICanvasController::Awake();
    // The state that resume and revive return to. It is taken once, after the base Awake, and not
    // updated later.
    _lastActiveState = ActiveState();
    Engine::DesktopKeys::OnPauseRequested.Add(this, &GameCanvas::OnPauseRequested);
    GameManager::OnGameOver.Add(this, &GameCanvas::OnGameOver);
    GameManager::OnRevive.Add(this, &GameCanvas::OnRevive);
    Core::SceneSystem::OnSceneStartLoading.Add(this, &GameCanvas::OnSceneStartLoading);
}

// Without the first test, an unset pause state could match an active state of null and read as
// paused.
bool GameCanvas::IsPaused() const { return _pauseState && ActiveState() == _pauseState.Get(); }

void GameCanvas::TogglePause(float fadeDuration) { PauseGame(!IsPaused(), fadeDuration); }

void GameCanvas::PauseGame(bool active, float fadeDuration) {
    // Only pausing is refused once the level is over; a call to resume still goes through and
    // unfreezes time.
    if (active && _levelOver) return;
    auto* time = Core::TimeManager::Instance();
    if (active)
        time->FreezeTime();
    else
        time->UnfreezeTime(false);
    SetState(active ? _pauseState.Get() : _lastActiveState.Get(), fadeDuration);
}

// Escape toggles; a focus loss only ever pauses.
void GameCanvas::OnPauseRequested() {
    if (IsPaused() && Engine::Input::GetKeyDown(Engine::Key::Escape))
        PauseGame(false, PauseState::kResumeFade);
    else if (!IsPaused())
        PauseGame(true, kPauseFade);
}

void GameCanvas::OnGameOver(bool) {
    _levelOver = true;
    SetState(nullptr, kPauseFade);
}

void GameCanvas::OnRevive() {
    _levelOver = false;
    SetState(_lastActiveState.Get(), kPauseFade);
}

void GameCanvas::OnSceneStartLoading() {
    // A load begun from play froze nothing here, so time is left alone then.
    if (IsPaused()) Core::TimeManager::Instance()->UnfreezeTime(false);
}

}  // namespace Game::UI
