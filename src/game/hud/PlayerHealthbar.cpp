/*
 * Drives the health bar from the player's health, death and revive events. Each health change
 * shows the bar if needed, moves both fills and schedules the next shrink. Death unsubscribes the
 * bar from health changes, and a revive subscribes it again after a short delay.
 */
#include "game/hud/PlayerHealthbar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/screens/UITweens.h"

void PlayerHealthbar::Reflect(Engine::FieldVisitor& v) {
    using Engine::Field;
    Field(v, "oldFill", oldFill);
    Field(v, "newFill", newFill);
    Field(v, "color1", color1);
    Field(v, "color2", color2);
    Field(v, "hideAfterTime", hideAfterTime);
}

void PlayerHealthbar::Awake() {
    PlayerController::OnHealthChanged.Add(this, &PlayerHealthbar::OnHealthChanged);
    PlayerController::OnDeath.Add(this, &PlayerHealthbar::OnPlayerDeath);
    GameManager::OnRevive.Add(this, &PlayerHealthbar::OnRevive);
    gameObject().SetActive(false);
    transform().SetLocalScale(Engine::Vector3{0});
}

void PlayerHealthbar::OnHealthChanged(float h) {
    Engine::Transform& bar = transform();
    // Drops the shrink scheduled by the previous change, so the hide time counts from the latest
    // one.
    Engine::Tweens::Kill(&bar);
    if (hidden) {
        Engine::Tweens::Scale(bar, 1, kShow);
        hidden = false;
        gameObject().SetActive(true);
    }
    if (Engine::Image* fill = newFill.Get()) {
        newFillTween.Kill();
        Engine::Tweens::Kill(fill);
        // The clamp is for the colour alone; the fill gets h as it came. At h = 0.5 the colour is
        // halfway between color1 and color2.
        UITweens::Colour(*fill, Engine::Color::Lerp(color1, color2, std::clamp(h, 0.f, 1.f)), kNewFill);
        newFillTween = UITweens::Fill(*fill, h, kNewFill);
    }
    if (Engine::Image* trail = oldFill.Get()) {
        // A change while the trailing layer still moves sends it on at once.
        if (oldFillTween.IsActive() && oldFillTween.IsPlaying()) {
            oldFillTween.Kill();
            oldFillTween = UITweens::Fill(*trail, h, kOldFill);
        } else {
            oldFillTween = UITweens::Fill(*trail, h, kOldFill).SetDelay(kOldFillDelay);
        }
    }
    Hide(hideAfterTime);
}

void PlayerHealthbar::Hide(float after) {
    Engine::GameObject* self = &gameObject();
    hideTween = Engine::Tweens::Scale(transform(), 0, kHide)
                    .SetDelay(after)
                    .OnStart([this] { hidden = true; })
                    .OnComplete([self] { self->SetActive(false); });
}

void PlayerHealthbar::OnPlayerDeath() {
    // Health changes after death must not bring the bar back.
    PlayerController::OnHealthChanged.Remove(this, &PlayerHealthbar::OnHealthChanged);
    hideTween.Kill();
    Hide(kDeathHide);
}

void PlayerHealthbar::OnRevive() {
    Engine::Tweens::DelayedCall(
        kReviveDelay,
        [this] {
            // Removing first avoids a second subscription when no death had removed the old one.
            PlayerController::OnHealthChanged.Remove(this, &PlayerHealthbar::OnHealthChanged);
            PlayerController::OnHealthChanged.Add(this, &PlayerHealthbar::OnHealthChanged);
            const GlobalSettings* settings = GameManager::Settings();
            // Calls the handler directly to show the bar at the revive health, or full without
            // settings.
            OnHealthChanged(settings ? settings->HealthAfterRevive : 1.f);
        },
        true)
        .SetTarget(this);
}
