#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UICanvasController.h"
#include "game/state/ScreenChannels.h"

// The iris over the level: it opens when the level scene is shown and closes after a win; the end of
// the closing is OnTransitionOutFinished, on which the next level loads. Both run in real time.
class LevelTransitionUI final : public Game::UI::UICanvasController, public LevelTransitionChannels {
    VELMORA_COMPONENT(LevelTransitionUI)
public:
    Engine::Ref<Engine::RectTransform> mask;
    float transitionTime = 0.5f;

    const Engine::Vector2& OpenMaskSize() const { return openMaskSize; }
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnGameOver(bool win);
    void TransitionIn();
    void TransitionOut();

    Engine::Vector2 openMaskSize{0, 0};  // as laid out in the scene, taken at creation
};
