#pragma once
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

// A message panel that fades in; a timed one (duration above 0) fades out again by itself, an untimed
// one stays until Hide().
class PopUp : public Engine::Component {
    VELMORA_COMPONENT(PopUp)
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float duration = 1;
    float fadeIn = 0.2f;
    float fadeOut = 0.2f;

    virtual void Show();
    // A timed panel ignores it.
    virtual void Hide();
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void FadeOut(float delay);
};

// The pop-up that tells the player the way out is open once every guard is down.
class LevelClearedPopUp final : public PopUp {
    VELMORA_COMPONENT(LevelClearedPopUp)
protected:
    void Awake() override;
};
