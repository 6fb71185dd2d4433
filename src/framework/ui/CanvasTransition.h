#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/ICanvasTransition.h"

namespace Engine {
class CanvasGroup;
}

namespace Game::UI {

// What every canvas transition does before its own motion: stop the running one, put the group at its
// start alpha and mark the owner shown or hidden. Fades run on the shared runner in real time, so they
// go on while the canvas's own object is inactive.
class CanvasTransition : public Engine::Component, public ICanvasTransition {
public:
    static constexpr float kMinFadeDuration = 0.05f;

    void Init(UICanvasController& controller) override;
    bool IsRunning() const override;
    void StopTransition() override;
    void DoFade(bool active, float fadeDuration) final;

protected:
    void OnDestroy() override { StopTransition(); }

    // A fade too short to play: the end state at once.
    virtual void FinishAtOnce(bool active);
    virtual Engine::Routine Fade(bool active, float fadeDuration) = 0;
    // The end of a hide: the object goes inactive; the routine's handle is cleared.
    void EndRoutine(bool active);
    void SetAlpha(float alpha);
    void SetGroupEnabled(bool enabled);

    Engine::Ref<UICanvasController> _controller;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::RoutineHandle _enableFadeRoutine;
};

// Fades the canvas group's alpha.
class CanvasGroupAlphaTransition final : public CanvasTransition {
    VELMORA_COMPONENT(CanvasGroupAlphaTransition)
protected:
    Engine::Routine Fade(bool active, float fadeDuration) override;
};

}  // namespace Game::UI
