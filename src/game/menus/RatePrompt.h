#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

// The desktop's rating card: "Enjoying Velmora?" with "Rate it" and "Not now". Only the player's
// press on "Rate it" opens the store page; either answer fades the card out and removes it.
class RatePrompt final : public Engine::Component {
    VELMORA_COMPONENT(RatePrompt)
public:
    static constexpr const char* kTemplate = "templates/UI/RatePrompt";
    static constexpr float kFade = 0.25f;  // real seconds

    Engine::Ref<Engine::CanvasGroup> panel;
    Engine::Ref<Engine::Button> rateButton, laterButton;

    void Show();
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnRate() { Answer(true); }
    void OnLater() { Answer(false); }
    void Answer(bool rate);
    void FadeTo(float alpha);

    bool answered_ = false;
};
