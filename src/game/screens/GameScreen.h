#pragma once
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UICanvasController.h"

// The in-play overlay that holds the HUD: it fades out when the level ends and comes back after a
// revive. Its fades run in real time.
class GameScreen final : public Game::UI::UICanvasController {
    VELMORA_COMPONENT(GameScreen)
public:
    static constexpr float kFade = 0.25f;
    static constexpr float kReviveDelay = 0.5f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnGameOver(bool win);
    void OnRevive();
};
