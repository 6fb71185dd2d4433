/*
 * Turns a lost level into a panel that offers a revive or a dismiss. A loss raised by GameManager
 * starts a wait, after which ShowPanel fades the panel in and lets the dismiss button grow in
 * later. While the panel is active, Update keeps the revive button and its hint in step with the
 * ads. An earned reward raises OnRevive and hides the panel; a dismiss only raises OnDismiss and
 * leaves the panel up.
 */
#include "game/screens/GameOverScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "game/ads/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/localization/StringTable.h"
#include "game/screens/UITweens.h"

void GameOverScreen::Reflect(Engine::FieldVisitor& v) {
    UICanvasController::Reflect(v);
    using Engine::Field;
    Field(v, "screen", screen);
    Field(v, "dismissButton", dismissButton);
    Field(v, "dismissButtonDelay", dismissButtonDelay);
    Field(v, "delay", delay);
    Field(v, "reviveButton", reviveButton);
    Field(v, "reviveHint", reviveHint);
    Field(v, "reviveReadyText", reviveReadyText);
    Field(v, "reviveNoAdText", reviveNoAdText);
}

void GameOverScreen::Awake() {
    UICanvasController::Awake();
    GameManager::OnGameOver.Add(this, &GameOverScreen::OnGameOver);
    if (Engine::Button* revive = reviveButton.Get()) revive->onClick.Add(this, &GameOverScreen::OnReviveClick);
    if (Engine::Transform* dismiss = dismissButton.Get())
        if (auto* press = dismiss->gameObject().GetComponent<Engine::Button>())
            press->onClick.Add(this, &GameOverScreen::OnDismissClick);
}

void GameOverScreen::OnGameOver(bool win) {
    if (win) return;
    Engine::Tweens::DelayedCall(
        delay, [this] { ShowPanel(); }, true)
        .SetTarget(this);
}

void GameOverScreen::ShowPanel() {
    Engine::CanvasGroup* group = screen.Get();
    if (!group) return;
    const GlobalSettings* settings = GameManager::Settings();
    const float loseScreenDelay = settings ? settings->LoseScreenDelay : 0.f;
    EnableCanvas(true);
    ShowReviveAvailability(ReviveAvailable());
    // A fade left from an earlier showing would keep writing alpha, so it is stopped before alpha
    // is reset.
    Engine::Tweens::Kill(group);
    group->gameObject().SetActive(true);
    group->alpha = 0;
    // This wait comes on top of `delay`, which has already passed. With the default fields and a
    // LoseScreenDelay of 1, the fade starts 1.5 + 1 = 2.5 s after the loss and the dismiss button
    // appears at 1.5 + 1 + 1.5 = 4 s.
    UITweens::Fade(*group, 1, kPanelFade).SetDelay(loseScreenDelay).SetRealTime();
    if (Engine::Transform* dismiss = dismissButton.Get()) {
        Engine::Tweens::Kill(dismiss);
        // Kept inactive through the wait, so it cannot be pressed while still at scale zero;
        // OnStart switches it on.
        dismiss->gameObject().SetActive(false);
        dismiss->SetLocalScale(Engine::Vector3{0});
        Engine::Tweens::Scale(*dismiss, 1, kDismissScaleIn)
            .SetEase(Engine::Ease::InOutSine)
            .SetDelay(loseScreenDelay + dismissButtonDelay)
            .SetRealTime()
            .OnStart([dismiss] { dismiss->gameObject().SetActive(true); });
    }
}

void GameOverScreen::HidePanel() {
    Engine::CanvasGroup* group = screen.Get();
    if (!group) return;
    Engine::Tweens::Kill(group);
    // A scale tween still waiting would otherwise switch the dismiss button on after the panel is
    // gone.
    if (Engine::Transform* dismiss = dismissButton.Get()) Engine::Tweens::Kill(dismiss);
    group->gameObject().SetActive(false);
}

void GameOverScreen::OnDismissClick() { OnDismiss.Invoke(); }

bool GameOverScreen::ReviveAvailable() const {
    const AdManager* ads = AdManager::Instance();
    return ads && ads->IsRvAvailable();
}

void GameOverScreen::OnReviveClick() {
    // Asked again at the press, since the ad may have gone since the last Update. A true answer
    // also means that the AdManager used below exists.
    if (!ReviveAvailable()) return;
    // A closed ad without a reward leaves the panel as it is.
    AdManager::Instance()->ShowRv(
        0,
        [this](int) {
            OnRevive.Invoke();
            HidePanel();
        },
        [] {}, this);
}

void GameOverScreen::Update() {
    const Engine::CanvasGroup* group = screen.Get();
    if (group && group->gameObject().activeSelf()) ShowReviveAvailability(ReviveAvailable());
}

void GameOverScreen::ShowReviveAvailability(bool available) {
    // Update calls this each frame, so the text is looked up and set only on a change. The initial
    // -1 equals neither 0 nor 1, which lets the first call through.
    if (shownAvailability == static_cast<int>(available)) return;
    shownAvailability = available;
    if (Engine::Button* revive = reviveButton.Get()) revive->interactable = available;
    if (Engine::TextGraphic* hint = reviveHint.Get())
        hint->SetText(Localization::StringTable::Translate(available ? reviveReadyText : reviveNoAdText));
}
