#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UICanvasController.h"

namespace Engine {
class Button;
}

namespace Game::UI {

// The in-play state: the pause button over the level.
class MainState final : public UICanvasController {
    VELMORA_COMPONENT(MainState)
};

// The pause card: continue, restart the level, or go back to the main menu.
class PauseState final : public UICanvasController {
    VELMORA_COMPONENT(PauseState)
public:
    static constexpr float kResumeFade = 0.25f;

    void OnContinueGameClick();
    void OnRestartClick();
    void OnReturnMenuClick();

    void InitReferences() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Button> _continueButton;
    Engine::Ref<Engine::Button> _restartButton;
    Engine::Ref<Engine::Button> _homeButton;
};

// The level's state canvas: in play, or paused. A pause freezes game time through the time manager
// (the screens and the pause card go on in real time) and resuming gives back whatever scale ran
// before, slow motion included. Escape toggles the pause; losing the window's focus pauses. There is
// nothing to pause once the level is over, until a revive.
class GameCanvas final : public UICanvasController {
    VELMORA_COMPONENT(GameCanvas)
public:
    static constexpr float kPauseFade = 0.25f;

    bool IsPaused() const;
    void TogglePause(float fadeDuration);
    void PauseGame(bool active, float fadeDuration);

    void InitReferences() override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnPauseButton() { TogglePause(kPauseFade); }
    void OnPauseRequested();
    void OnGameOver(bool win);
    void OnRevive();
    void OnSceneStartLoading();

    Engine::Ref<MainState> _mainState;
    Engine::Ref<UICanvasController> _pauseState;
    Engine::Ref<Engine::Button> _pauseButton;
    Engine::Ref<UICanvasController> _lastActiveState;
    bool _levelOver = false;
};

}  // namespace Game::UI
