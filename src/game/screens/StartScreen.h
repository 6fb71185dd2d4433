#pragma once
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UICanvasController.h"

// Shows the level number until play begins, then fades away in real time and switches itself off.
class StartScreen final : public Game::UI::UICanvasController {
    VELMORA_COMPONENT(StartScreen)
public:
    static constexpr float kFadeOut = 0.25f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::TextGraphic> levelText;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnGamePlayStarted();
};
