#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"

// The creature's health as two fills: the leading one follows a change at once and shifts from
// color1 (empty) to color2 (full); the trailing one follows late. The bar pops up on a change and
// shrinks away hideAfterTime seconds after the last one. It stays down from the creature's death
// until shortly after a revive.
class PlayerHealthbar final : public Engine::Component {
    VELMORA_COMPONENT(PlayerHealthbar)
public:
    static constexpr float kShow = 0.15f, kNewFill = 0.2f, kOldFill = 0.25f, kOldFillDelay = 0.15f, kHide = 0.25f;
    static constexpr float kDeathHide = 0.2f, kReviveDelay = 0.2f;

    Engine::Ref<Engine::Image> oldFill;
    Engine::Ref<Engine::Image> newFill;
    Engine::Color color1{0.9f, 0.2f, 0.2f, 1};
    Engine::Color color2{0.3f, 0.85f, 0.4f, 1};
    float hideAfterTime = 2;

    bool Hidden() const { return hidden; }
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnHealthChanged(float h);
    void Hide(float after);
    void OnPlayerDeath();
    void OnRevive();

    Engine::Tween oldFillTween, newFillTween, hideTween;
    bool hidden = true;
};
