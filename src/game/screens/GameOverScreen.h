#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UICanvasController.h"
#include "game/state/ScreenChannels.h"

// Comes up a while after a loss and offers a revive, paid for by a rewarded ad, or a dismiss that
// restarts the level; the dismiss button appears later still. Its waits and fades run in real time,
// so a pause or slow motion does not hold the panel back.
class GameOverScreen final : public Game::UI::UICanvasController, public GameOverScreenChannels {
    VELMORA_COMPONENT(GameOverScreen)
public:
    static constexpr float kPanelFade = 0.35f;
    static constexpr float kDismissScaleIn = 0.5f;

    Engine::Ref<Engine::CanvasGroup> screen;
    Engine::Ref<Engine::Transform> dismissButton;
    float dismissButtonDelay = 1.5f;
    float delay = 1.5f;  // between the loss and the panel
    // The revive control: drawn as unavailable, with its hint saying so, while no rewarded ad is loaded.
    Engine::Ref<Engine::Button> reviveButton;
    Engine::Ref<Engine::TextGraphic> reviveHint;
    std::string reviveReadyText, reviveNoAdText;  // string table keys

    void OnDismissClick();
    void OnReviveClick();
    bool ReviveAvailable() const;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnGameOver(bool win);
    void ShowPanel();
    void HidePanel();
    void ShowReviveAvailability(bool available);

    int shownAvailability = -1;  // -1 not shown yet, else 0 or 1
};
